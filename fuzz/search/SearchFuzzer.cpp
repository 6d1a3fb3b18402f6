// Any expression of up to 255 bytes over any record content: a defined true or
// false, the same every time, and false for every text when the parentheses do not
// balance.
//
// Input: one byte of options (bit 0 case kept, bit 1 abstract searched), one byte
// of expression length, the expression, then the bytes of a record (the rest is
// NUL; a full record may hold no NUL at all).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "record/ReferenceRecord.h"
#include "search/SearchMatcher.h"
#include "search/SearchText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    search::SearchOptions options{.CaseSensitive = (data[0] & 1) != 0, .SearchAbstract = (data[0] & 2) != 0};
    std::size_t length = std::min<std::size_t>(data[1], size - 2);
    std::string_view expression(reinterpret_cast<const char*>(data + 2), length);
    const std::uint8_t* rest = data + 2 + length;
    std::size_t restSize = size - 2 - length;

    record::ReferenceRecord record{};
    std::memcpy(&record, rest, std::min(restSize, sizeof record));
    search::SearchText text;
    const auto fields = text.Fields(record, options);
    const bool foldCase = !options.CaseSensitive;
    std::string_view raw(reinterpret_cast<const char*>(rest), restSize);

    search::SearchMatcher matcher(expression);
    bool first = matcher.MatchRecordFields(fields, foldCase);
    bool other = matcher.MatchRecordText(raw);
    if (matcher.MatchRecordFields(fields, foldCase) != first) std::abort();
    if (matcher.MatchRecordText(raw) != other) std::abort();
    if (!matcher.Balanced() && (first || other)) std::abort();
    return 0;
}
