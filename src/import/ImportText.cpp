#include "import/ImportText.h"

#include "core/ReferenceRecord.h"

namespace import {
long FindYear(std::string_view text) {
    std::size_t at = core::FindYear(text);
    return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

std::string_view TrimLeadingBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view WithoutTrailingPeriod(std::string_view text) {
    if (!text.empty() && text.back() == '.') text.remove_suffix(1);
    return text;
}

}  // namespace import
