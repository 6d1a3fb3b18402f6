#pragma once
#include "core/Record.h"
#include "gui/Window.h"
