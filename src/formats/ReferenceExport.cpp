/*
 * Prepares record fields for the formats' writers and carries the finished text out. A writer
 * hands its text to a callback, which gathers it into one string or passes it on in large writes.
 * The name functions build on each other: a field is split at its commas, a name is parted into
 * surname and initials, and the first surname starts the citation key. Names and their parts are
 * views into the text passed in, which must outlive them.
 */
#include "formats/ReferenceExport.h"

#include "record/AnsiText.h"
#include "record/FixedText.h"

namespace formats {
namespace {

// Parts are trimmed of blanks and empty ones dropped, so "Smith JM, , Lee K" gives two names.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        std::size_t at = text.find(separator);
        std::string_view part = text.substr(0, at);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (!part.empty()) parts.push_back(part);
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + separator.size());
    }
    return parts;
}

bool AllCapitals(std::string_view word) {
    for (char c : word)
        if (!(c >= 'A' && c <= 'Z')) return false;
    return !word.empty();
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

void WriteInLargePieces(const std::function<void(const TextPieces& write)>& make, const TextPieces& write) {
    // Large writes, as a pass reads: one per record would cost a system call each.
    constexpr std::size_t kPieceSize = 1 << 20;
    std::string gathered;
    // The extra quarter lets a piece of up to 256 KB cross the limit without the string growing.
    gathered.reserve(kPieceSize + (kPieceSize >> 2));
    make([&](std::string_view piece) {
        gathered += piece;
        if (gathered.size() < kPieceSize) return;
        write(gathered);
        gathered.clear();
    });
    // What is left below the limit; this call comes even when nothing is, so `write` must accept
    // an empty piece.
    write(gathered);
}

std::string ExportText(const record::RecordSource& records, Writer writer) {
    std::string text;
    writer(records, [&text](std::string_view piece) { text += piece; });
    return text;
}

ReferenceKind KindOf(const record::ReferenceRecord& record) {
    if (!record::IsBookReference(record)) return ReferenceKind::Article;
    return record::FieldEmpty(record.Journal) ? ReferenceKind::Book : ReferenceKind::Chapter;
}

void AppendUtf8Line(std::string& out, std::string_view ansi) {
    record::AppendUtf8FromAnsi(out, ansi, record::LineBreaks::AsBlanks);
}

std::vector<std::string_view> Names(std::string_view names) {
    return names == record::kNoEditorMarker ? std::vector<std::string_view>{} : Split(names, ",");
}

PersonName SplitName(std::string_view name) {
    std::size_t blank = name.rfind(' ');
    // "World Health Organization" ends in no word of capitals only: all of it becomes the surname,
    // with empty initials.
    if (blank == std::string_view::npos || !AllCapitals(name.substr(blank + 1))) return {name, {}};
    return {name.substr(0, blank), name.substr(blank + 1)};
}

std::string DottedInitials(std::string_view initials) {
    std::string dotted;
    for (char c : initials) {
        if (!dotted.empty()) dotted += ' ';
        dotted += c;
        dotted += '.';
    }
    return dotted;
}

Pages SplitPages(std::string_view pages) {
    std::size_t dash = pages.find('-');
    if (dash == std::string_view::npos) return {std::string(pages), {}};
    std::string_view first = pages.substr(0, dash), last = pages.substr(dash + 1);
    Pages split{std::string(first), std::string(last)};
    if (AllDigits(first) && AllDigits(last) && last.size() < first.size()) {
        // "1234-9" takes "123" from the first page and gives "1239". Both texts now have the same
        // length, so comparing them as text orders them as numbers: "129-3" would give "123",
        // below "129".
        std::string full = std::string(first.substr(0, first.size() - last.size())) + std::string(last);
        // "129-3" is no abbreviation of a later page: it stays as written.
        if (full >= split.first) split.last = full;
    }
    return split;
}

std::string CitationKeyBase(const record::ReferenceRecord& record) {
    std::vector<std::string_view> authors = Names(record::FieldText(record.Authors));
    std::string key;
    if (!authors.empty())
        for (char c : record::AnsiToAscii(SplitName(authors.front()).surname))
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) key += c;
    // Also reached when the surname leaves no plain letter or digit.
    if (key.empty()) key = "anon";
    return key + std::string(record::FieldText(record.Year));
}

}  // namespace formats
