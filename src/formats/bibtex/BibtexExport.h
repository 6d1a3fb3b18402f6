#pragma once
// Writing records as BibTeX, the format the BibTeX import reads.

#include <string>
#include <vector>

#include "formats/ReferenceExport.h"
#include "record/ReferenceDatabase.h"
#include "record/ReferenceRecord.h"

namespace formats {

// "@article{key, ...}" with the values LaTeX-safe, and the identifiers verbatim.
std::string BibtexRecord(const record::ReferenceRecord& record, const std::string& key,
                         const record::Identifiers& ids = {});
// The citation key of every record: the one stored with it, else a new one made from
// CitationKeyBase, with a, b, c where the key is taken (the first reference without a
// key gets the plain base). `made` says which keys are new.
std::vector<std::string> CitationKeys(const record::RecordSource& records, std::vector<bool>* made = nullptr);
// Stores the keys CitationKeys makes with the references that had none, so that every
// later export gives them the same ones: a key is made once and never changes. A database
// that may only be read, or keeps no identifiers, is left as it is.
void KeepCitationKeys(record::ReferenceDatabase& database);
// Every record under its citation key: the keys are made in a first pass, as a key's
// letter depends on the records after it too.
void WriteBibtex(const record::RecordSource& records, const TextPieces& write);

}  // namespace formats
