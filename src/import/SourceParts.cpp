#include "import/SourceParts.h"

#include "core/FixedText.h"
#include "import/ImportText.h"

namespace import {

void PlaceSource(const SourceParts& parts, core::ReferenceRecord& record) {
    core::SetJournal(record, parts.journal);
    core::SetField(record.Year, parts.year);
    core::SetField(record.Volume, parts.volume);
    core::SetField(record.Issue, parts.issue);
    core::SetField(record.Pages, parts.pages);
}

std::string_view TagOf(std::string_view line) {
    return SubText(line, 1, FindText(" ", line) - 1).substr(0, 6);
}

}  // namespace import
