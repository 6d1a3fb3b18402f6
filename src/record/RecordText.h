#pragma once
// The plain-text form of records for scripts and golden files: UTF-8, one value a line.

#include <string>
#include <string_view>

#include "record/Identifiers.h"
#include "record/ReferenceRecord.h"

namespace record {

// ANSI text as UTF-8 with CR as \r, LF as \n and a backslash as \\, so a value stays on one line.
std::string EscapedUtf8(std::string_view ansi);

// The twelve fields as "Name: value" lines in layout order, then "Source: " and the source
// line, the identifiers the record has ("DOI: ", "PMID: ", "URL: ", "Key: "; none for a
// record without), then an empty line.
std::string RecordText(const ReferenceRecord& record, const Identifiers& ids = {});
// The same, appended to text: whole databases are printed through one buffer.
void AppendRecordText(std::string& text, const ReferenceRecord& record, const Identifiers& ids = {});

}  // namespace record
