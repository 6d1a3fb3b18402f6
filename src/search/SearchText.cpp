#include "search/SearchText.h"

#include "record/AnsiText.h"
#include "record/FixedText.h"

namespace search {
std::string UpperCaseLetters(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = record::UpperAsciiLetter(c);
    return upper;
}

std::span<const std::string_view> SearchText::Fields(const record::ReferenceRecord& record,
                                                     SearchOptions options) {
    fields_ = {record::FieldText(record.Authors), record::FieldText(record.Title),
               record::FieldText(record.Journal), record::FieldText(record.Abstract)};
    return std::span<const std::string_view>(fields_).first(options.SearchAbstract ? 4 : 3);
}

}  // namespace search
