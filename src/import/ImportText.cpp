#include "import/ImportText.h"

namespace import {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

long FindYear(std::string_view text) {
    for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
        bool century = (text[i] == '1' && text[i + 1] == '9') || (text[i] == '2' && text[i + 1] == '0');
        if (!century || !IsDigit(text[i + 2]) || !IsDigit(text[i + 3])) continue;
        if (i > 0 && IsDigit(text[i - 1])) continue;
        if (i + 4 < text.size() && IsDigit(text[i + 4])) continue;
        return static_cast<long>(i) + 1;
    }
    return 0;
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
