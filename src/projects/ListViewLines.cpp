#include "projects/ListViewLines.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>

#include "core/FixedText.h"

namespace projects {

namespace {

// Records read at once: the pass over a full database stays close to the speed of
// the disk without holding the whole file in memory.
constexpr long kBlockRecords = 256;
constexpr std::size_t kAuthorsLookedAt = 255;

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

// Texts compare as unsigned bytes, as the characters' codes.
int CompareBytes(std::string_view a, std::string_view b) {
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The order of two lines once their folded texts are known.
bool Before(std::string_view foldedA, const platform::ListLine& a, std::string_view foldedB,
            const platform::ListLine& b) {
    if (int byFolded = CompareBytes(foldedA, foldedB)) return byFolded < 0;
    if (int byText = CompareBytes(a.text, b.text)) return byText < 0;
    return a.record < b.record;
}

}  // namespace

std::string ListViewLine(const core::ReferenceRecord& record) {
    std::string_view authors = core::FieldText(record.Authors).substr(0, kAuthorsLookedAt);
    std::string line(authors.substr(0, authors.find(',')));
    line += '(';
    line += core::FieldText(record.Year).substr(0, 4);
    line += ") : ";
    line += core::FieldText(record.Title);
    return core::Cut(line, core::kWorkingTextLimit);
}

std::vector<platform::ListLine> SortedListLines(const core::RecordFile& file) {
    const long count = file.Count();
    std::vector<platform::ListLine> lines;
    lines.reserve(static_cast<std::size_t>(count));
    std::vector<core::ReferenceRecord> block(static_cast<std::size_t>(std::min(count, kBlockRecords)));
    for (long first = 0; first < count; first += kBlockRecords) {
        long want = std::min(kBlockRecords, count - first);
        file.ReadBlock(first, want, block.data());
        for (long i = 0; i < want; ++i)
            lines.push_back({ListViewLine(block[static_cast<std::size_t>(i)]), first + i});
    }

    // Each line is folded once, not at every comparison of the sort.
    std::vector<std::string> folded;
    folded.reserve(lines.size());
    for (const platform::ListLine& line : lines) folded.push_back(Folded(line.text));
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return Before(folded[a], lines[a], folded[b], lines[b]); });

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
