#pragma once
// Writing records as BibTeX, the format the BibTeX import reads.

#include <string>
#include <vector>

#include "record/ReferenceRecord.h"

namespace formats {

// "@article{key, ...}" with the values LaTeX-safe.
std::string BibtexRecord(const record::ReferenceRecord& record, const std::string& key);
// The first author's surname and the year, made unique with a, b, c where two or more
// records would share one.
std::vector<std::string> CitationKeys(const std::vector<record::ReferenceRecord>& records);
// Every record under its citation key.
std::string BibtexText(const std::vector<record::ReferenceRecord>& records);

}  // namespace formats
