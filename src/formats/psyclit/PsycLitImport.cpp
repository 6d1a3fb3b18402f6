#include "formats/psyclit/PsycLitImport.h"

#include "formats/ImportText.h"
#include "record/FixedText.h"

namespace formats {
namespace {

using record::AppendCut;
using record::kWorkingTextLimit;
using record::SetField;

// Tags and values come from the start of a line; only the abstract is read whole.
constexpr std::size_t kTagLineText = 150;
constexpr std::size_t kAuthorWordLimit = 40;
constexpr std::size_t kSourcePartLimit = 40;

}  // namespace

std::string ConvertPsycLitAuthors(std::string_view value) {
    std::string word;
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == ',') {
            AppendCut(result, word);
            AppendCut(result, " ");
            word.clear();
        } else if (c == '-') {
            // The first letter of a given name stands for it; the letter is skipped.
            if (i + 1 < value.size()) AppendCut(result, value.substr(i + 1, 1));
            ++i;
        } else if (c == ';') {
            AppendCut(result, ", ");
            ++i;
            word.clear();
        } else {
            AppendCut(word, std::string_view(&c, 1), kAuthorWordLimit);
        }
    }
    return result;
}

SourceParts ParsePsycLitSource(std::string_view citation) {
    SourceParts parts;
    long length = static_cast<long>(citation.size());
    if (long semicolon = FindText(";", citation)) parts.journal = SubText(citation, 1, semicolon - 1);
    if (long p = FindYear(citation)) parts.year = SubText(citation, p, 4);
    long v = FindText("Vol", citation);
    long l = FindText("(", citation);
    if (l == 0 && v > 0) {
        // No issue: the volume ends at the next blank, the pages follow it.
        std::string_view volumeOn = TextFrom(citation, v + 4);
        long blank = FindText(" ", volumeOn);
        parts.volume = SubText(volumeOn, 1, blank > 0 ? blank - 1 : static_cast<long>(volumeOn.size()));
        if (blank > 0) parts.pages = TextAfter(volumeOn, blank);
    } else {
        parts.volume = SubText(citation, v + 4, l - v - 4);
        long r = FindText(")", citation);
        parts.issue = SubText(citation, l + 1, r - l - 1);
        parts.pages = SubText(citation, r + 2, length - r - 1);
    }
    parts.volume = parts.volume.substr(0, kSourcePartLimit);
    parts.issue = parts.issue.substr(0, kSourcePartLimit);
    parts.pages = parts.pages.substr(0, kSourcePartLimit);
    return parts;
}

void PsycLitLines::Line(std::string_view line, ImportRun& run) {
    DownloadImport& state = run.Import();
    std::string_view head = line.substr(0, kTagLineText);
    std::string_view tag = SubText(head, 1, 3);
    bool tagLine = head.size() >= 3 && head[2] == ':';
    std::string_view value = TextFrom(head, state.ValueColumn);
    if (tag == "AU:") {
        if (state.InTitle) {
            SetField(run.Record().Title, state.TitleText);
            state.InTitle = false;
        }
        // Title and authors come in either order; a second author line begins another
        // record, whether or not the one in hand reached its JN: line.
        if (hasAuthors_) state.HoldsFields = true;
        if (run.StartRecord()) run.Busy();
        SetField(run.Record().Authors, ConvertPsycLitAuthors(value));
        hasAuthors_ = true;
    }
    if (tag == "TI:") {
        if (!state.TitleText.empty()) state.HoldsFields = true;  // so does a second title
        if (run.StartRecord()) run.Busy();
        run.ClearAbstract();
        state.InAbstract = false;
        state.InTitle = true;
        state.TitleText.assign(value.substr(0, kWorkingTextLimit));
    }
    if (tag == "JN:") {
        // A record without an AU: or AB: line would otherwise be stored without its title.
        if (state.InTitle) SetField(run.Record().Title, state.TitleText);
        state.PendingRecord = true;
        PlaceSource(ParsePsycLitSource(value.substr(0, kWorkingTextLimit)), run.Record());
    }
    if (tag == "AB:") {
        state.HoldsFields = true;
        state.InAbstract = true;
        state.InTitle = false;
        SetField(run.Record().Title, state.TitleText);
        run.StartAbstract(TextFrom(line, state.ValueColumn));
    }
    if (!tagLine) {
        if (state.InTitle) AppendCut(state.TitleText, head);
        if (state.InAbstract) run.AddAbstractPiece(head);
    }
}

// The title reaches its field at an AU:, AB: or JN: line; a record with none of them
// would otherwise be stored without it.
void PsycLitLines::FinishRecord(ImportRun& run) {
    record::ReferenceRecord& record = run.Record();
    const DownloadImport& state = run.Import();
    if (state.InTitle && record::FieldEmpty(record.Title)) SetField(record.Title, state.TitleText);
    hasAuthors_ = false;
}

const Reader kPsycLitReader{{kLongestValueLine, 5}, &ReadWith<PsycLitLines>};

}  // namespace formats
