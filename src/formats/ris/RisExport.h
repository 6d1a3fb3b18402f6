#pragma once
// Writing records as RIS, the format the RIS import reads.

#include <string>

#include "formats/ReferenceExport.h"
#include "record/Identifiers.h"
#include "record/ReferenceRecord.h"

namespace formats {

// "TY  - JOUR" (BOOK, CHAP by the record's kind) to "ER  - ", lines ended by CR LF.
// The identifiers follow the abstract: DO, UR, AN (the PubMed number) and ID (the key).
// Appended to `out`.
void AppendRisRecord(std::string& out, const record::ReferenceRecord& record,
                     const record::Identifiers& ids = {});
// Every record, each followed by an empty line.
void WriteRis(const record::RecordSource& records, const TextPieces& write);

}  // namespace formats
