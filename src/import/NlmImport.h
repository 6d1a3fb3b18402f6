#pragma once
// The NLM (MEDLINE) tagged download: a tag, a hyphen in column 5, the value from
// column 7, long fields continued on indented lines. Downloads of today begin each
// record with "PMID- " and put the tags in another order; they are read by the
// same tags but with the record boundaries and dedicated tags of that layout.

#include <string>
#include <string_view>

#include "import/DownloadImport.h"
#include "import/SourceParts.h"

namespace import {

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
    enum class Continues { Nothing, Title, Abstract, Source };

    void ClassicLine(std::string_view line, ImportRun& run);
    void CurrentLine(std::string_view line, ImportRun& run);
    void ContinuationLine(std::string_view line, ImportRun& run);
    void TagLine(std::string_view line, ImportRun& run);
    void BeginCurrentRecord(ImportRun& run);

    bool current_ = false;
    Continues continues_ = Continues::Nothing;
    std::string source_;
    std::string journal_;
    std::string date_;
    std::string volume_;
    std::string issue_;
    std::string pages_;
};

}  // namespace import
