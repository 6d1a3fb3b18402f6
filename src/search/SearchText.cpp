/*
 * Supplies both sides of a search: an upper-case copy for matching without case, and views of a
 * record's fields.
 */
#include "search/SearchText.h"

#include "core/AnsiText.h"
#include "core/FixedText.h"

namespace search {
std::string UpperCaseLetters(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = core::UpperAsciiLetter(c);
    return upper;
}

std::span<const std::string_view> SearchText::Fields(const core::ReferenceRecord& record,
                                                     SearchOptions options) {
    fields_ = {core::FieldText(record.Authors), core::FieldText(record.Title),
               core::FieldText(record.Journal), core::FieldText(record.Abstract)};
    // The Abstract is filled in last, so leaving it out just means handing over a shorter span.
    return std::span<const std::string_view>(fields_).first(options.SearchAbstract ? 4 : 3);
}

}  // namespace search
