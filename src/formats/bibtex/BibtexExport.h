#pragma once
// Writing records as BibTeX, the format the BibTeX import reads.

#include <string>

#include "formats/ReferenceExport.h"
#include "record/ReferenceDatabase.h"
#include "record/ReferenceRecord.h"

namespace formats {

// "@article{key, ...}" with the values LaTeX-safe, and the identifiers verbatim, appended.
void AppendBibtexRecord(std::string& out, const record::ReferenceRecord& record, const std::string& key,
                        const record::Identifiers& ids = {});
// Every record under its citation key: the one stored with it, else one made from
// CitationKeyBase that no other reference holds, with a, b, c where the base is taken (the
// first reference without a key gets the plain base). The keys made are for this export.
void WriteBibtex(const record::RecordSource& records, const TextPieces& write);
// As WriteBibtex, and the keys made are stored with their references, so that every later
// export gives them the same ones: a key is made once and never changes. A database that may
// only be read, or keeps no identifiers, is left as it is.
void WriteBibtexKeepingKeys(record::ReferenceDatabase& database, const TextPieces& write);

}  // namespace formats
