#include "formats/brs/BrsImport.h"

#include <algorithm>

#include "formats/ImportText.h"
#include "record/FixedText.h"

namespace formats {
namespace {

using record::AppendCut;
using record::SetField;

constexpr std::size_t kSourceLineLimit = 150;
constexpr std::size_t kPieceLimit = 150;

bool IsContinuation(std::string_view line) { return line.size() >= 2 && line[0] == ' ' && line[1] == ' '; }

template <std::size_t N>
void HyphensToBlanks(char (&field)[N]) {
    std::replace(field, field + N, '-', ' ');
}

}  // namespace

std::string ConvertBrsAuthors(std::string_view line) {
    std::string result;
    bool afterPeriod = true;
    // The line's last character is not looked at: it is the period of the last name.
    for (std::size_t i = 3; i + 1 < line.size(); ++i) {
        char c = line[i];
        if (c == ' ' || c == '*') continue;
        if (c == '-') {
            if (afterPeriod) AppendCut(result, " ");
            afterPeriod = false;
        } else if (c == '.') {
            AppendCut(result, ", ");
            afterPeriod = true;
        } else {
            AppendCut(result, std::string_view(&c, 1));
        }
    }
    if (result.ends_with(", ")) result.resize(result.size() - 2);
    return result;
}

SourceParts ParseBrsSource(std::string_view line) {
    SourceParts parts;
    line = line.substr(0, kSourceLineLimit);
    long p = FindText(".", line);
    parts.journal = SubText(line, 4, p - 4);
    line = TextAfter(line, p);
    if (long year = FindYear(line)) parts.year = SubText(line, year, 4);
    line = TextAfter(line, FindText(".", line));
    p = FindText("  ", line);
    line = SubText(line, p + 1, static_cast<long>(line.size()) - p);
    p = FindText("(", line);
    if (p > 0) {
        parts.volume = SubText(line, 1, p - 1);
        line = TextAfter(line, p);
        p = FindText(")", line);
        parts.issue = SubText(line, 1, p - 1);
        line = TextAfter(line, p);
    } else {
        // No issue: the volume ends at its period.
        parts.volume = SubText(line, 1, FindText(".", line) - 1);
    }
    // The blank before the volume is not part of it (it would cost a four-digit volume its last digit).
    parts.volume = TrimLeadingBlanks(parts.volume);
    p = FindText("P ", line);
    parts.pages = SubText(line, p + 2, static_cast<long>(line.size()) - p - 2);
    return parts;
}

void BrsLines::Line(std::string_view line, ImportRun& run) {
    DownloadImport& state = run.Import();
    std::string_view tag = TagOf(line);
    std::string_view value = TextFrom(line, state.ValueColumn);
    if (tag == "AU") {
        // One line holds all authors of a record: authors still in hand belong to a
        // record without a title.
        if (state.AuthorsGathered) state.HoldsFields = true;
        run.StartRecord();
        state.InAbstract = false;
        state.InTitle = false;
        run.ClearAbstract();
        state.AuthorText = ConvertBrsAuthors(line);
        state.AuthorsGathered = true;
    }
    if (tag == "TI") {
        run.StartTitledRecord(value);
        run.Busy();
    }
    // Source and abstract come after the authors and the title: the next AU or TI line
    // begins another record, whether or not this one had a title.
    if (tag == "SO") {
        state.HoldsFields = true;
        if (state.PendingRecord) SetField(run.Record().Title, state.TitleText);
        state.InTitle = false;
        PlaceSource(ParseBrsSource(line), run.Record());
        HyphensToBlanks(run.Record().Journal);
        HyphensToBlanks(run.Record().JournalCopy);
        state.InAbstract = false;
    }
    if (tag == "AB") {
        state.HoldsFields = true;
        state.InAbstract = true;
        state.InTitle = false;
        SetField(run.Record().Title, state.TitleText);
        run.StartAbstract(value, " ");
    }
    if (IsContinuation(line)) {
        std::string_view piece = value.substr(0, kPieceLimit);
        if (state.InTitle) {
            AppendCut(state.TitleText, " ");
            AppendCut(state.TitleText, piece);
        }
        if (state.InAbstract) run.AddAbstractPiece(value, " ");
    } else {
        if (tag != "TI") state.InTitle = false;
        if (tag != "AB") state.InAbstract = false;
    }
    if (tag == "UI") state.InTitle = false;
}

// The title and authors in hand are the record's own (the frame forgets them with each
// stored record); a record without an SO or AB line, or without a TI line, would
// otherwise be stored without them.
void BrsLines::FinishRecord(ImportRun& run) {
    record::ReferenceRecord& record = run.Record();
    const DownloadImport& state = run.Import();
    if (record::FieldEmpty(record.Title)) SetField(record.Title, state.TitleText);
    if (state.AuthorsGathered) SetField(record.Authors, state.AuthorText);
}

const Reader kBrsReader{{kLongestValueLine, 4}, &ReadWith<BrsLines>};

}  // namespace formats
