#pragma once
// Writing records as BibTeX, the format the BibTeX import reads.

#include <string>
#include <vector>

#include "formats/ReferenceExport.h"
#include "record/ReferenceRecord.h"

namespace formats {

// "@article{key, ...}" with the values LaTeX-safe.
std::string BibtexRecord(const record::ReferenceRecord& record, const std::string& key);
// The first author's surname and the year, made unique with a, b, c where two or more
// records would share one.
std::vector<std::string> CitationKeys(const record::RecordSource& records);
// Every record under its citation key: the keys are made in a first pass, as a key's
// letter depends on the records after it too.
void WriteBibtex(const record::RecordSource& records, const TextPieces& write);

}  // namespace formats
