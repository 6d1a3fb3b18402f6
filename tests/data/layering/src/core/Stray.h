#pragma once
#include <string>

#include "core/Record.h"
#include "gui/MainWindow.h"
#include "platform/Port.h"
