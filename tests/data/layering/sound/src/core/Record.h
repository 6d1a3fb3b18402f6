#pragma once
#include <string>

#include "platform/Port.h"
