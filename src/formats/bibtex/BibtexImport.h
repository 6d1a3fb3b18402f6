#pragma once
// BibTeX (.bib): entries "@type{key, name = value, ...}" (or in parentheses), values in
// braces or quotes, joined by "#", and @String abbreviations; @Comment and @Preamble
// are skipped, and so is any text outside an entry.

#include <deque>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/DownloadImport.h"
#include "formats/Reader.h"

namespace formats {

// One entry as written: its type in small letters and its fields, names in small
// letters, values with the abbreviations put in and the pieces joined, LaTeX still in.
struct BibtexEntry {
    std::string type;
    std::string key;
    std::vector<std::pair<std::string, std::string>> fields;
    // It has a "crossref" or an "xdata" field.
    bool namesOthers = false;
    // The line its "@" stands on, for the import's report.
    long line = 0;
    std::string_view Field(std::string_view name) const;
};

// The text of one entry from its "@" to its closing bracket; `strings` gains the
// abbreviation of an @String. False for what is not an entry of references.
bool ParseBibtexEntry(std::string_view text, std::map<std::string, std::string>& strings, BibtexEntry& entry);

// "A and B and {C and D}": the names, at " and " outside braces.
std::vector<std::string_view> SplitBibtexNames(std::string_view names);

// The entries that others name in "crossref" (a chapter's book, an article's periodical) or
// "xdata" (fields kept once for many): an entry that names one takes the fields it lacks
// from it, wherever the named entry stands in the file. Until every entry it names has
// come, it waits, and the entries after it wait behind it, so that the records keep the
// order of the file.
class BibtexReferences {
public:
    // Whether `entry` is stored at once: nothing waits and it names no other entry.
    bool StoresAtOnce(const BibtexEntry& entry) const;
    // Keeps what an entry read may give the entries that name it.
    void Remember(const BibtexEntry& entry);
    void Wait(BibtexEntry&& entry);
    // The first waiting entry, with what it takes from the entries it names, once all of
    // them have come (or once too much waits: then with what has come).
    bool NextReady(BibtexEntry& entry);
    // At the end of the file: the first waiting entry with what it found.
    bool NextAtEnd(BibtexEntry& entry);

private:
    bool Resolvable(const BibtexEntry& entry, int depth) const;
    void Inherit(BibtexEntry& entry, int depth) const;
    void TakeNext(BibtexEntry& entry);

    std::map<std::string, BibtexEntry, std::less<>> named_;
    // The keys that waiting entries name: an entry of any type with such a key is kept.
    std::set<std::string, std::less<>> wanted_;
    std::deque<BibtexEntry> waiting_;
    std::size_t waitingBytes_ = 0;
};

class BibtexLines final : public LineHandler {
public:
    void Line(std::string_view line, ImportRun& run) override;
    void Piece(std::string_view piece, ImportRun& run) { Scan(piece, run); }
    void FinishRecord(ImportRun& run) override;
    void EndOfDownload(ImportRun& run) override;

private:
    void Store(ImportRun& run);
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
    BibtexReferences references_;
    std::string decoded_;
};

extern const Reader kBibtexReader;

}  // namespace formats
