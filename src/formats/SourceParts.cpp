/*
 * Copies the parts cut from a source line into a record's fields, and cuts the tag from a tag line
 * as a view into that line.
 */
#include "formats/SourceParts.h"

#include "formats/ImportText.h"
#include "record/FixedText.h"

namespace formats {

void PlaceSource(const SourceParts& parts, record::ReferenceRecord& record) {
    record::SetJournal(record, parts.journal);
    record::SetField(record.Year, parts.year);
    record::SetField(record.Volume, parts.volume);
    record::SetField(record.Issue, parts.issue);
    record::SetField(record.Pages, parts.pages);
}

std::string_view TagOf(std::string_view line) {
    return SubText(line, 1, FindText(" ", line) - 1).substr(0, 6);
}

}  // namespace formats
