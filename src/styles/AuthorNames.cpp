/*
 * Splits an author line at its commas and rebuilds the authors in one of six forms.
 * FormatAuthorList gets the pieces from AuthorPieces, and FormatOne divides each into surname and
 * initials, or given names for a starred line, before FormatName joins them. The pieces are views
 * into the caller's line and hold only as long as that text does; the text given back is a copy.
 */
#include "styles/AuthorNames.h"

#include <cstdlib>
#include <vector>

#include "record/FixedText.h"

namespace styles {
namespace {

std::string_view UsableLine(std::string_view line) {
    // The cut comes first, so a leading star counts towards the limit.
    line = line.substr(0, kAuthorLineLimit);
    if (!line.empty() && line.front() == '*') line.remove_prefix(1);
    return line;
}

// Must see the line before UsableLine, which drops the star.
bool FullGivenNames(std::string_view line) { return !line.empty() && line.front() == '*'; }

// A piece between commas as an author: cut, with one leading blank dropped.
std::string_view TrimmedPiece(std::string_view piece) {
    // Cutting before dropping the blank leaves at most 39 characters of a piece that began with
    // one.
    piece = piece.substr(0, kAuthorLimit);
    if (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    return piece;
}

// The n-th piece between commas of a usable line.
bool PieceAt(std::string_view usable, int n, std::string_view& piece) {
    std::size_t start = 0;
    // Skips n - 1 commas. In "Smith JM, Jones AB" with n = 2 the comma is at 8, so the piece
    // starts at 9 and then loses its blank. Unlike AuthorPieces, this does not stop at a lone
    // star.
    for (int i = 1; i < n; ++i) {
        std::size_t comma = usable.find(',', start);
        if (comma == std::string_view::npos) return false;
        start = comma + 1;
    }
    std::size_t end = usable.find(',', start);
    piece = TrimmedPiece(
        usable.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    return true;
}

// The authors CountAuthors counts, in one pass over the line: formatting a whole list
// piece by piece would rescan the line from its start for every author.
std::vector<std::string_view> AuthorPieces(std::string_view usable) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        std::size_t end = usable.find(',', start);
        std::string_view piece = TrimmedPiece(
            usable.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // A lone star ends the list before it is added, so "Smith JM,*,Jones AB" counts as one
        // author. An empty line still gives one empty piece.
        if (piece == kAbsent) break;
        pieces.push_back(piece);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

bool Dotted(int form) { return form == 2 || form == 4 || form == 6; }

std::string GivenNames(std::string_view author) {
    std::string given;
    for (int k = 1; k <= static_cast<int>(kInitialsLimit); ++k) {
        std::string initial = InitialAt(author, k);
        if (initial != kAbsent) given += initial;
    }
    return record::Cut(given, kInitialsLimit);
}

std::string FormatOne(std::string_view author, int form, bool full) {
    if (!full)
        return FormatName(Surname(author), InitialAt(author, 1), InitialAt(author, 2), InitialAt(author, 3),
                          form);
    // Whole given names travel as the first initial with the other two absent, so a dotted form
    // does not put a period after each letter. Empty given names go as absent, or a period would
    // stand alone.
    std::string given = GivenNames(author);
    return FormatName(Surname(author), given.empty() ? kAbsent : std::string_view(given), kAbsent, kAbsent,
                      form);
}

}  // namespace

std::string AuthorAt(std::string_view line, int n) {
    std::string_view piece;
    // PieceAt would take n = 0 for the first piece, so numbers below 1 are stopped here.
    if (n < 1 || !PieceAt(UsableLine(line), n, piece)) return std::string(kAbsent);
    return std::string(piece);
}

int CountAuthors(std::string_view line) { return static_cast<int>(AuthorPieces(UsableLine(line)).size()); }

std::string Surname(std::string_view author) {
    std::size_t blank = author.find(' ');
    if (blank == std::string_view::npos) return {};
    return record::Cut(author.substr(0, blank), kAuthorLimit);
}

std::string InitialAt(std::string_view author, int k) {
    std::size_t blank = author.find(' ');
    std::size_t p = blank == std::string_view::npos ? 0 : blank + 1;  // 1-based position of the blank
    // For "Smith JM" the blank is at 5 and p is 6: k = 2 needs 8 characters and gives M, k = 3
    // needs 9 and gives the star.
    if (k < 1 || author.size() < p + static_cast<std::size_t>(k)) return std::string(kAbsent);
    return std::string(1, author[p + static_cast<std::size_t>(k) - 1]);
}

std::string FormatName(std::string_view surname, std::string_view i1, std::string_view i2,
                       std::string_view i3, int form) {
    bool dotted = Dotted(form);
    std::string initials;
    for (std::string_view initial : {i1, i2, i3}) {
        if (initial == kAbsent) continue;
        record::AppendCut(initials, initial, kInitialsLimit);
        if (dotted) record::AppendCut(initials, ".", kInitialsLimit);
    }
    std::string name;
    switch (form) {
        case 1:
        case 2:
            name = std::string(surname) + " " + initials;
            break;
        case 3:
        case 4:
            name = std::string(surname) + ", " + initials;
            break;
        case 5:
        case 6:
            name = initials + " " + std::string(surname);
            break;
        default:
            break;
    }
    return record::Cut(name, record::kWorkingTextLimit);
}

std::string FormatAuthorList(std::string_view line, int first, int middle, int last) {
    line = line.substr(0, kAuthorLineLimit);
    bool full = FullGivenNames(line);
    std::vector<std::string_view> authors = AuthorPieces(UsableLine(line));
    int count = static_cast<int>(authors.size());
    auto author = [&authors](int n) {
        return n <= static_cast<int>(authors.size()) ? authors[static_cast<std::size_t>(n - 1)] : kAbsent;
    };
    bool joiner = last < 0;
    std::string_view joinText = middle < 0 ? " & " : " and ";

    std::string out = FormatOne(author(1), first, full);
    // No comma stands before a joiner: it is left out here for two authors and in the loop for
    // more. Forms 3, -5, -5 turn "Smith JM, Jones AB, Lee K" into "Smith, JM, AB Jones & K Lee".
    if (!(count == 1 || (count == 2 && joiner))) out += ", ";
    for (int m = 2; m <= count - 1; ++m) {
        out += FormatOne(author(m), std::abs(middle), full);
        if (!(m == count - 1 && joiner)) out += ", ";
    }
    if (count >= 2) {
        if (joiner) out += joinText;
        out += FormatOne(author(count), std::abs(last), full);
    }
    return out;
}

}  // namespace styles
