#include "search/SearchText.h"

#include <cstring>

#include "core/AnsiText.h"
#include "core/FixedText.h"

namespace search {
namespace {

char* CopyField(char* out, std::string_view field, bool caseSensitive) {
    if (caseSensitive) {
        std::memcpy(out, field.data(), field.size());
        return out + field.size();
    }
    for (char c : field) *out++ = core::UpperAsciiLetter(c);
    return out;
}

}  // namespace

std::string UpperCaseLetters(std::string_view text) {
    std::string upper(text.size(), '\0');
    CopyField(upper.data(), text, false);
    return upper;
}

std::string_view SearchText::Compose(const core::ReferenceRecord& record, SearchOptions options) {
    char* out = text_;
    out = CopyField(out, core::FieldText(record.Authors), options.CaseSensitive);
    *out++ = kFieldSeparator;
    out = CopyField(out, core::FieldText(record.Title), options.CaseSensitive);
    *out++ = kFieldSeparator;
    out = CopyField(out, core::FieldText(record.Journal), options.CaseSensitive);
    if (options.SearchAbstract) {
        *out++ = kFieldSeparator;
        out = CopyField(out, core::FieldText(record.Abstract), options.CaseSensitive);
    }
    return std::string_view(text_, static_cast<std::size_t>(out - text_));
}

}  // namespace search
