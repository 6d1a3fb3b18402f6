#include "projects/ListViewLines.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string_view>

#include "core/ListViewLine.h"
#include "record/AnsiText.h"

namespace projects {

namespace {

// Windows ANSI letters fold to their capitals; the letters without a capital form
// (sharp s, micro sign) and every other character stay as they are.
constexpr std::array<unsigned char, 256> MakeCaseFold() {
    std::array<unsigned char, 256> fold{};
    for (int c = 0; c < 256; ++c) fold[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c) fold[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 0x20);
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7) fold[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 0x20);
    fold[0x9A] = 0x8A;  // s with caron
    fold[0x9C] = 0x8C;  // oe
    fold[0x9E] = 0x8E;  // z with caron
    fold[0xFF] = 0x9F;  // y with diaeresis
    return fold;
}
constexpr std::array<unsigned char, 256> kCaseFold = MakeCaseFold();

std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(kCaseFold[static_cast<unsigned char>(c)]);
    return folded;
}

// The order of letters a reader expects: ICU's root collation, the order of the Unicode
// collation algorithm before any language's own rules, so that an accented letter
// stands with its base letter (Ábel and Émile before Zhang). Letter case is left to
// the tie-break on the stored text, as it always has been. Null when ICU lacks its
// data; the lines then fall back to their folded bytes.
std::unique_ptr<icu::Collator> ListCollator() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return nullptr;
    collator->setStrength(icu::Collator::SECONDARY);
    return collator;
}

// The character of each ANSI byte, as the program's conversion reads it: every byte is
// one UTF-16 unit.
const std::array<char16_t, 256> kUtf16OfAnsi = [] {
    std::array<char16_t, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) {
        std::string utf8 = record::AnsiToUtf8(std::string(1, static_cast<char>(byte)));
        table[byte] = icu::UnicodeString::fromUTF8(utf8).charAt(0);
    }
    return table;
}();

// The line's place in the list's order as bytes that compare in that order, made
// once per line: a sort key compares with memcmp, a collator's compare call at every
// step of the sort would read both texts anew.
std::string OrderKey(const icu::Collator* collator, std::string_view line) {
    if (!collator) return Folded(line);
    std::u16string units(line.size(), u'\0');
    std::transform(line.begin(), line.end(), units.begin(),
                   [](char c) { return kUtf16OfAnsi[static_cast<unsigned char>(c)]; });
    const icu::UnicodeString text(false, units.data(), static_cast<std::int32_t>(units.size()));
    std::string key(line.size() * 2 + 8, '\0');
    auto into = [&] {
        return collator->getSortKey(text, reinterpret_cast<std::uint8_t*>(key.data()),
                                    static_cast<std::int32_t>(key.size()));
    };
    auto length = static_cast<std::size_t>(into());
    if (length > key.size()) {
        key.resize(length);
        into();
    }
    // The key's terminating zero byte compares like its end.
    key.resize(length > 0 ? length - 1 : 0);
    return key;
}

// The order of two lines once their keys are known.
bool Before(std::string_view keyA, const platform::ListLine& a, std::string_view keyB,
            const platform::ListLine& b) {
    // A string_view compares its characters as unsigned bytes, the characters' codes.
    if (int byKey = keyA.compare(keyB)) return byKey < 0;
    if (int byText = std::string_view(a.text).compare(b.text)) return byText < 0;
    return a.record < b.record;
}

}  // namespace

std::vector<platform::ListLine> SortedListLines(const record::RecordSource& database) {
    std::vector<platform::ListLine> lines;
    lines.reserve(static_cast<std::size_t>(database.RecordCount()));
    record::ForEachRecord(database, [&lines](long n, const record::ReferenceRecord& record) {
        lines.push_back({core::ListViewLine(record), n});
    });

    std::unique_ptr<icu::Collator> collator = ListCollator();
    std::vector<std::string> keys;
    keys.reserve(lines.size());
    for (const platform::ListLine& line : lines) keys.push_back(OrderKey(collator.get(), line.text));
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return Before(keys[a], lines[a], keys[b], lines[b]); });

    std::vector<platform::ListLine> sorted;
    sorted.reserve(lines.size());
    for (std::size_t index : order) sorted.push_back(std::move(lines[index]));
    return sorted;
}

std::optional<std::size_t> FirstLineStartingWith(const std::vector<platform::ListLine>& lines,
                                                 std::string_view prefix) {
    std::string folded = Folded(prefix);
    auto begins = [&folded](std::string_view text) {
        if (text.size() < folded.size()) return false;
        for (std::size_t i = 0; i < folded.size(); ++i)
            if (kCaseFold[static_cast<unsigned char>(text[i])] != static_cast<unsigned char>(folded[i]))
                return false;
        return true;
    };
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (begins(lines[i].text)) return i;
    return std::nullopt;
}

}  // namespace projects
