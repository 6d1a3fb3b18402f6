#pragma once
#include <vector>

#include "core/Record.h"
#include "platform/Port.h"
