#pragma once
#include "core/Record.h"
#include "gui/MainWindow.h"
