#pragma once
// The NLM (MEDLINE) tagged download: a tag, a hyphen in column 5, the value from
// column 7, long fields continued on indented lines. Downloads of today begin each
// record with "PMID- " (or, without it, after a blank line), put the tags in another
// order and have tags of three and four letters; they are read by the same tags but with
// the record boundaries and dedicated tags of that layout, books (BTI) among them.

#include <array>
#include <string>
#include <string_view>

#include "formats/DownloadImport.h"
#include "formats/Reader.h"
#include "formats/SourceParts.h"

namespace formats {

// "J Biol Chem 1990 Jan 5;265(1):123-30": journal, year, volume, issue, pages.
SourceParts ParseNlmSource(std::string_view source);

class NlmLines final : public LineHandler {
public:
    NlmLines();
    void Line(std::string_view line, ImportRun& run) override;
    void FinishRecord(ImportRun& run) override;
    // Not for the lines of tags no field comes from, nor their continuations: only
    // their first six bytes are looked at, which conversion leaves as they are when ASCII.
    bool NeedsText(std::string_view raw) const;

private:
    enum class Continues { Nothing, Title, Abstract, Source, BookTitle };

    void ClassicLine(std::string_view line, ImportRun& run);
    void CurrentLine(std::string_view line, ImportRun& run);
    void ContinuationLine(std::string_view line, ImportRun& run);
    void TagLine(std::string_view line, ImportRun& run);
    void BeginCurrentRecord(ImportRun& run);
    void FinishBook(ImportRun& run);
    // The texts gathered for one record of today's layout.
    std::array<std::string*, 10> Gathered();
    void ClearGathered();

    bool current_ = false;
    // A blank line ended the record in hand: the next tag line begins another, with or
    // without "PMID- ".
    bool recordEnded_ = false;
    Continues continues_ = Continues::Nothing;
    std::string source_;
    std::string journal_;
    std::string date_;
    std::string volume_;
    std::string issue_;
    std::string pages_;
    // A book's or a chapter's: its book, editors, publisher and place.
    std::string bookTitle_;
    std::string editors_;
    std::string publisher_;
    std::string place_;
};

extern const Reader kNlmReader;

}  // namespace formats
