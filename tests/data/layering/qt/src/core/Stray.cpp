#include <QString>

#include "core/Record.h"
