#pragma once
// Writing records as RIS, the format the RIS import reads.

#include <string>
#include <vector>

#include "record/ReferenceRecord.h"

namespace formats {

// "TY  - JOUR" (BOOK, CHAP by the record's kind) to "ER  - ", lines ended by CR LF.
std::string RisRecord(const record::ReferenceRecord& record);
// Every record, each followed by an empty line.
std::string RisText(const std::vector<record::ReferenceRecord>& records);

}  // namespace formats
