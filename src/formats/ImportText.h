#pragma once
// The two text operations the download parsers are written in. Positions count
// from 1 and 0 means "not found", so the parsers can be read as they are meant.

#include <cstddef>
#include <string_view>

namespace formats {

// At most `count` characters of `text` from position `start` on. A start below 1
// counts as 1; a start beyond the end, or a count below 1, gives the empty text.
inline std::string_view SubText(std::string_view text, long start, long count) {
    if (start < 1) start = 1;
    if (start > static_cast<long>(text.size()) || count < 1) return {};
    return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}
// The text from position `start` to the end.
inline std::string_view TextFrom(std::string_view text, long start) {
    return SubText(text, start, static_cast<long>(text.size()));
}
// The position of the first occurrence of `pattern` in `text`, or 0.
inline long FindText(std::string_view pattern, std::string_view text) {
    std::size_t at = text.find(pattern);
    return at == std::string_view::npos ? 0 : static_cast<long>(at) + 1;
}
// The text after position p; the whole text when p is 0 (the character was not found).
inline std::string_view TextAfter(std::string_view text, long p) {
    return SubText(text, p + 1, static_cast<long>(text.size()) - p);
}
// record::FindYear counted from 1, as every position of these helpers is; 0 for none.
long FindYear(std::string_view text);
// The year of an exchange format's date (RIS, BibTeX): the first four digits from 1000 to
// 2099 that stand alone, as a view into `text`; empty for none. Older writings and the
// last century before 1900 are cited as often as new ones.
std::string_view ExchangeYear(std::string_view text);

// Space, tab and the line ends: what parts the words of a text read from a file.
constexpr bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
inline std::string_view TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view TrimLeadingBlanks(std::string_view text);
inline std::string_view TrimTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}
std::string_view WithoutTrailingPeriod(std::string_view text);

}  // namespace formats
