#pragma once
// Writes one reference in a journal style. The style's descriptor is a pattern:
// A authors, T title, J journal (a book's title for a book), Y year, V volume,
// I issue, P pages, E editor, C city, U publisher; apostrophes quote literal text;
// "@X...@" is written only when field X (E, C or U) is present; a "." is not written
// after a "."; every other character is copied.

#include <string>
#include <string_view>

#include "record/ReferenceRecord.h"
#include "styles/StyleRecord.h"

namespace styles {

// The journal name as the letter J writes it: the first 60 characters, without a
// year typed after the name, and with a period after every word when `periods`.
std::string JournalName(std::string_view journal, bool periods);

// The text is not cut: a reference with long authors and title gives a long text.
std::string FormatReference(const record::ReferenceRecord& record, const StyleRecord& style);

}  // namespace styles
