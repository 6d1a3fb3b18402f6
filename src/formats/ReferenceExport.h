#pragma once
// Writing a database as RIS or BibTeX, in UTF-8, for other reference managers: every
// record in order, each readable again by this program's own import of the format.

#include <string>
#include <vector>

#include "record/ReferenceDatabase.h"
#include "record/ReferenceRecord.h"

namespace formats {

enum class ExportFormat { Ris, Bibtex };

// "TY  - JOUR" (BOOK, CHAP by the record's kind) to "ER  - ", lines ended by CR LF.
std::string RisRecord(const record::ReferenceRecord& record);
// "@article{key, ...}" with the values LaTeX-safe.
std::string BibtexRecord(const record::ReferenceRecord& record, const std::string& key);
// The first author's surname and the year, made unique with a, b, c where two or more
// records would share one.
std::vector<std::string> CitationKeys(const std::vector<record::ReferenceRecord>& records);

std::string ExportText(const std::vector<record::ReferenceRecord>& records, ExportFormat format);
// The export of every record of the database.
std::string DatabaseExportText(const record::ReferenceDatabase& database, ExportFormat format);
// Replaces `fileName` with the export of every record; the old file stays whole until
// the new one is complete.
void ExportDatabase(const record::ReferenceDatabase& database, ExportFormat format,
                    const std::string& fileName);

}  // namespace formats
