#pragma once
// BibTeX (.bib): entries "@type{key, name = value, ...}" (or in parentheses), values in
// braces or quotes, joined by "#", and @String abbreviations; @Comment and @Preamble
// are skipped, and so is any text outside an entry.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "import/DownloadImport.h"

namespace import {

// One entry as written: its type in small letters and its fields, names in small
// letters, values with the abbreviations put in and the pieces joined, LaTeX still in.
struct BibtexEntry {
    std::string type;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string_view Field(std::string_view name) const;
};

// The text of one entry from its "@" to its closing bracket; `strings` gains the
// abbreviation of an @String. False for what is not an entry of references.
bool ParseBibtexEntry(std::string_view text, std::map<std::string, std::string>& strings, BibtexEntry& entry);

// "A and B and {C and D}": the names, at " and " outside braces.
std::vector<std::string_view> SplitBibtexNames(std::string_view names);

class BibtexLines final : public LineHandler {
public:
    void Line(std::string_view line, ImportRun& run) override;
    void Piece(std::string_view piece, ImportRun& run) { Scan(piece, run); }
    void FinishRecord(ImportRun& run) override;

private:
    void Scan(std::string_view line, ImportRun& run);
    std::size_t ScanBrackets(std::string_view line, std::size_t at, ImportRun& run);
    bool IsBracketOrQuote(char c) const;
    void OpenEntry(char c);
    void EntryComplete(ImportRun& run);

    std::string text_;
    bool inEntry_ = false;
    // The line the entry in hand begins on.
    long entryLine_ = 0;
    int depth_ = 0;
    bool inQuotes_ = false;
    char closing_ = '}';
    std::map<std::string, std::string> strings_;
    BibtexEntry entry_;
    std::string decoded_;
};

}  // namespace import
