/*
 * Finds years and trims text for the download parsers; the trimmed text and ExchangeYear's year
 * are views into the caller's text, which must outlive them.
 */
#include "formats/ImportText.h"

#include "record/ReferenceRecord.h"

namespace formats {
long FindYear(std::string_view text) {
    std::size_t at = record::FindYear(text);
    return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}

std::string_view ExchangeYear(std::string_view text) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < text.size()) {
        if (!digit(text[i])) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < text.size() && digit(text[i])) ++i;
        // The run is taken whole before its length is judged, so "20240115" gives no year rather
        // than its first four digits.
        std::string_view run = text.substr(start, i - start);
        if (run.size() == 4 && (run[0] == '1' || (run[0] == '2' && run[1] == '0'))) return run;
    }
    return {};
}

std::string_view TrimLeadingBlanks(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view WithoutTrailingPeriod(std::string_view text) {
    // Only one period goes: "et al.." keeps one.
    if (!text.empty() && text.back() == '.') text.remove_suffix(1);
    return text;
}

}  // namespace formats
