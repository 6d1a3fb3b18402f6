#pragma once
// The one line that names a reference in a list: the RefdexView window, the pairs of Find
// Duplicates, the search results handed to other programs.

#include <string>

#include "record/ReferenceRecord.h"

namespace core {

// The authors before the first ",", the year in parentheses, " : " and the title,
// cut to a working text: "Smith JM(1990) : Effects of light".
std::string ListViewLine(const record::ReferenceRecord& record);

}  // namespace core
