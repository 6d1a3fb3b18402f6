#include "import/NlmImport.h"

#include "core/FixedText.h"
#include "import/ImportText.h"

namespace import {
namespace {

using core::AppendCut;
using core::kWorkingTextLimit;
using core::SetField;

constexpr std::string_view kCurrentRecordStart = "PMID- ";

bool IsTagLine(std::string_view line) { return line.size() >= 5 && line[4] == '-'; }

std::string_view Working(std::string_view text) { return text.substr(0, kWorkingTextLimit); }

}  // namespace

SourceParts ParseNlmSource(std::string_view source) {
    SourceParts parts;
    long length = static_cast<long>(source.size());
    long p = FindYear(source);
    parts.journal = SubText(source, 1, p - 2);
    std::string_view rest = SubText(source, p, length - p + 1);
    long restLength = static_cast<long>(rest.size());
    long s = FindText(";", rest);
    long l = FindText("(", rest);
    long r = FindText(")", rest);
    long c = FindText(":", rest);
    if (p > 0) parts.year = SubText(rest, 1, 4);
    if (l > 0 && (c == 0 || l < c)) {
        parts.volume = SubText(rest, s + 1, l - s - 1);
        parts.issue = SubText(rest, l + 1, r - l - 1);
    } else if (s > 0) {
        // No issue: the volume stands alone between ";" and ":".
        long volumeEnd = c > 0 ? c : restLength + 1;
        parts.volume = SubText(rest, s + 1, volumeEnd - s - 1);
    }
    std::string_view tail = SubText(rest, c + 1, restLength - c);
    long b = FindText(" ", tail);
    if (b == 0) b = static_cast<long>(tail.size()) + 1;
    parts.pages = SubText(tail, 1, b - 1);
    return parts;
}

NlmLines::NlmLines() {
    for (std::string* text : {&source_, &journal_, &date_, &volume_, &issue_, &pages_})
        text->reserve(kWorkingTextLimit);
}

void NlmLines::Line(std::string_view line, ImportRun& run) {
    if (line.starts_with(kCurrentRecordStart)) current_ = true;
    if (current_) {
        CurrentLine(line, run);
    } else {
        ClassicLine(line, run);
    }
}

void NlmLines::ClassicLine(std::string_view line, ImportRun& run) {
    DownloadImport& state = run.Import();
    core::ReferenceRecord& record = run.Record();
    std::string_view tag = TagOf(line);
    bool tagLine = IsTagLine(line);
    std::string_view value = TextFrom(line, state.ValueColumn);
    if (tag == "AU") {
        run.StartRecord(true);
        run.Busy();
        if (!state.AuthorsGathered) {
            state.AuthorsGathered = true;
            state.AuthorText.assign(Working(value));
        } else {
            AppendCut(state.AuthorText, ", ");
            AppendCut(state.AuthorText, value);
        }
    }
    if (tag == "TI") {
        run.StartRecord();
        run.ClearAbstract();
        if (state.AuthorsGathered) {
            SetField(record.Authors, state.AuthorText);
            state.AuthorsGathered = false;
        }
        state.InTitle = true;
        state.TitleText.assign(Working(value));
        state.PendingRecord = true;
    }
    if (tag == "SO") PlaceSource(ParseNlmSource(Working(value)), record);
    if (tag == "AB") {
        state.InAbstract = true;
        state.InTitle = false;
        SetField(record.Title, state.TitleText);
        run.StartAbstract(Working(value));
    }
    if (tag == "AD" || tag == "RF") state.InTitle = false;
    if (tagLine && state.InTitle) SetField(record.Title, state.TitleText);
    if (!tagLine) {
        std::string_view piece = TextFrom(line, 6);
        if (state.InTitle) AppendCut(state.TitleText, piece);
        if (state.InAbstract) run.AddAbstractPiece(piece);
    }
    if (tag == "UI") {
        state.InTitle = false;
        state.InAbstract = false;
    }
}

void NlmLines::BeginCurrentRecord(ImportRun& run) {
    DownloadImport& state = run.Import();
    state.PendingRecord = true;
    state.AuthorText.clear();
    state.TitleText.clear();
    state.InTitle = false;
    state.InAbstract = false;
    continues_ = Continues::Nothing;
    for (std::string* text : {&source_, &journal_, &date_, &volume_, &issue_, &pages_}) text->clear();
}

// In today's layout a continuation line belongs to the tag line right above it, and
// the trailing blanks of wrapped lines are not part of the text.
void NlmLines::CurrentLine(std::string_view line, ImportRun& run) {
    DownloadImport& state = run.Import();
    core::ReferenceRecord& record = run.Record();
    line = TrimTrailingBlanks(line);
    if (line.starts_with(kCurrentRecordStart)) {
        run.StartRecord(true);
        run.Busy();
        BeginCurrentRecord(run);
        return;
    }
    if (!IsTagLine(line)) {
        std::string_view piece = TextFrom(line, 6);
        switch (continues_) {
            case Continues::Title:
                AppendCut(state.TitleText, piece);
                SetField(record.Title, state.TitleText);
                break;
            case Continues::Abstract:
                run.AddAbstractPiece(piece);
                break;
            case Continues::Source:
                AppendCut(source_, piece);
                break;
            case Continues::Nothing:
                break;
        }
        return;
    }
    std::string_view tag = TagOf(line);
    std::string_view value = Working(TextFrom(line, state.ValueColumn));
    continues_ = Continues::Nothing;
    if (tag == "AU") {
        if (!state.AuthorText.empty()) AppendCut(state.AuthorText, ", ");
        AppendCut(state.AuthorText, value);
        SetField(record.Authors, state.AuthorText);
    } else if (tag == "TI") {
        state.TitleText.assign(value);
        SetField(record.Title, state.TitleText);
        continues_ = Continues::Title;
    } else if (tag == "AB") {
        run.StartAbstract(value);
        continues_ = Continues::Abstract;
    } else if (tag == "SO") {
        source_.assign(value);
        continues_ = Continues::Source;
    } else if (tag == "TA") {
        journal_.assign(value);
    } else if (tag == "DP") {
        date_.assign(value);
    } else if (tag == "VI") {
        volume_.assign(value);
    } else if (tag == "IP") {
        issue_.assign(value);
    } else if (tag == "PG") {
        pages_.assign(value);
    }
}

// The source line is read whole only now (it may wrap); the dedicated tags, where the
// record has them, say the same more precisely.
void NlmLines::FinishRecord(ImportRun& run) {
    if (!current_) return;
    core::ReferenceRecord& record = run.Record();
    if (!source_.empty()) {
        SourceParts parts = ParseNlmSource(source_);
        parts.journal = WithoutTrailingPeriod(TrimTrailingBlanks(parts.journal));
        parts.pages = WithoutTrailingPeriod(parts.pages);
        PlaceSource(parts, record);
    }
    if (!journal_.empty()) PlaceJournal(journal_, record);
    if (long p = FindYear(date_)) SetField(record.Year, SubText(date_, p, 4));
    if (!volume_.empty()) SetField(record.Volume, volume_);
    if (!issue_.empty()) SetField(record.Issue, issue_);
    if (!pages_.empty()) SetField(record.Pages, pages_);
    for (std::string* text : {&source_, &journal_, &date_, &volume_, &issue_, &pages_}) text->clear();
}

}  // namespace import
