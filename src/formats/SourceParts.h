#pragma once
// The parts of a download's source line, as views into that line.

#include <string_view>

#include "record/ReferenceRecord.h"

namespace formats {

struct SourceParts {
    std::string_view journal;
    std::string_view year;
    std::string_view volume;
    std::string_view issue;
    std::string_view pages;
};

// Journal, Year, Volume, Issue and Pages, each cut to its field.
void PlaceSource(const SourceParts& parts, record::ReferenceRecord& record);

// The tag of a tag line: the text before its first blank, at most 6 characters.
std::string_view TagOf(std::string_view line);

}  // namespace formats
