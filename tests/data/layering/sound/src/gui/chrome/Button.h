#pragma once
#include <QWidget>

#include "core/Record.h"
