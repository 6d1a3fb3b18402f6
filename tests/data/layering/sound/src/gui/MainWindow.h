#pragma once
#include <QtWidgets/QMainWindow>

#include "formats/nlm/NlmReader.h"
#include "gui/chrome/Button.h"
