#pragma once
#include <formats/nlm/NlmReader.h>
