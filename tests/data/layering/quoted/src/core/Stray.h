#pragma once
#include "gui/MainWindow.h"
