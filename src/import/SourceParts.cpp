#include "import/SourceParts.h"

#include "core/FixedText.h"
#include "import/ImportText.h"

namespace import {
namespace {

// SetField copies with memcpy, which must not be handed the null pointer of an empty view.
std::string_view NonNull(std::string_view text) { return text.empty() ? std::string_view("") : text; }

}  // namespace

void PlaceJournal(std::string_view journal, core::ReferenceRecord& record) {
    core::SetField(record.Journal, NonNull(journal));
    core::SetField(record.JournalCopy, NonNull(journal));
}

void PlaceSource(const SourceParts& parts, core::ReferenceRecord& record) {
    PlaceJournal(parts.journal, record);
    core::SetField(record.Year, NonNull(parts.year));
    core::SetField(record.Volume, NonNull(parts.volume));
    core::SetField(record.Issue, NonNull(parts.issue));
    core::SetField(record.Pages, NonNull(parts.pages));
}

std::string_view TagOf(std::string_view line) {
    return SubText(line, 1, FindText(" ", line) - 1).substr(0, 6);
}

}  // namespace import
