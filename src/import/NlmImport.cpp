#include "import/NlmImport.h"

#include <optional>

#include "core/FixedText.h"
#include "import/ImportText.h"
#include "import/LineIndex.h"

namespace import {
namespace {

using core::AppendCut;
using core::kWorkingTextLimit;
using core::SetField;

constexpr std::string_view kCurrentRecordStart = "PMID- ";

bool IsTagLine(std::string_view line) { return line.size() >= 5 && line[4] == '-'; }

// A tag line whose tag, the text before its first blank, has two letters: the only
// tags a field is taken from.
bool HasTwoLetterTag(std::string_view tagLine) {
    return tagLine[0] != ' ' && tagLine[1] != ' ' && tagLine[2] == ' ';
}

std::string_view Working(std::string_view text) { return text.substr(0, kWorkingTextLimit); }

// Every tag today's records are read by has two letters: one switch finds it.
constexpr int TwoLetters(char first, char second) {
    return static_cast<unsigned char>(first) << 8 | static_cast<unsigned char>(second);
}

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
    if (!current_) {
        if (!line.starts_with(kCurrentRecordStart)) {
            ClassicLine(line, run);
            return;
        }
        current_ = true;
    }
    CurrentLine(line, run);
}

bool NlmLines::NeedsText(std::string_view raw) const {
    if (!current_ || raw.size() < 6 || SkipAscii(raw.data(), 0, 6) < 6) return true;
    if (!IsTagLine(raw)) return continues_ != Continues::Nothing;
    return HasTwoLetterTag(raw);
}

void NlmLines::ClassicLine(std::string_view line, ImportRun& run) {
    DownloadImport& state = run.Import();
    std::string_view tag = TagOf(line);
    bool tagLine = IsTagLine(line);
    std::string_view value = TextFrom(line, state.ValueColumn);
    if (tag == "AU") {
        run.StartRecord();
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
            SetField(run.Record().Authors, state.AuthorText);
            state.AuthorsGathered = false;
        }
        state.InTitle = true;
        state.TitleText.assign(Working(value));
        state.PendingRecord = true;
    }
    // Source and abstract come after the authors and the title: the next AU or TI line
    // begins another record, whether or not this one had a title.
    if (tag == "SO") {
        PlaceSource(ParseNlmSource(Working(value)), run.Record());
        state.HoldsFields = true;
    }
    if (tag == "AB") {
        state.HoldsFields = true;
        state.InAbstract = true;
        state.InTitle = false;
        SetField(run.Record().Title, state.TitleText);
        run.StartAbstract(Working(value));
    }
    if (tag == "AD" || tag == "RF") state.InTitle = false;
    if (tagLine && state.InTitle) SetField(run.Record().Title, state.TitleText);
    if (!tagLine) {
        std::string_view piece = TextFrom(line, 6);
        if (state.InTitle) AppendCut(state.TitleText, piece);
        if (state.InAbstract) run.AddAbstractPiece(piece);
    }
    if (tag == "UI") {
        state.InTitle = false;
        state.InAbstract = false;
        // UI begins a record: authors still in hand belong to one without a title.
        if (state.AuthorsGathered) state.HoldsFields = true;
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
// the trailing blanks of wrapped lines are not part of the text. Most lines are of tags
// the records take nothing from: they are passed over before anything is cut or trimmed.
void NlmLines::CurrentLine(std::string_view line, ImportRun& run) {
    if (!IsTagLine(line)) {
        if (continues_ != Continues::Nothing) ContinuationLine(TrimTrailingBlanks(line), run);
        return;
    }
    if (line.starts_with(kCurrentRecordStart)) {
        run.StartRecord();
        run.Busy();
        BeginCurrentRecord(run);
        return;
    }
    continues_ = Continues::Nothing;
    if (HasTwoLetterTag(line)) TagLine(line, run);
}

void NlmLines::ContinuationLine(std::string_view line, ImportRun& run) {
    std::string_view piece = TextFrom(line, 6);
    switch (continues_) {
        case Continues::Title:
            AppendCut(run.Import().TitleText, piece);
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
}

void NlmLines::TagLine(std::string_view line, ImportRun& run) {
    DownloadImport& state = run.Import();
    // Taken only for the tags the record uses.
    auto value = [&] { return Working(TextFrom(TrimTrailingBlanks(line), state.ValueColumn)); };
    switch (TwoLetters(line[0], line[1])) {
        case TwoLetters('A', 'U'):
            if (!state.AuthorText.empty()) AppendCut(state.AuthorText, ", ");
            AppendCut(state.AuthorText, value());
            break;
        case TwoLetters('T', 'I'):
            state.TitleText.assign(value());
            continues_ = Continues::Title;
            break;
        case TwoLetters('A', 'B'):
            run.StartAbstract(value());
            continues_ = Continues::Abstract;
            break;
        case TwoLetters('S', 'O'):
            source_.assign(value());
            continues_ = Continues::Source;
            break;
        case TwoLetters('T', 'A'):
            journal_.assign(value());
            break;
        case TwoLetters('D', 'P'):
            date_.assign(value());
            break;
        case TwoLetters('V', 'I'):
            volume_.assign(value());
            break;
        case TwoLetters('I', 'P'):
            issue_.assign(value());
            break;
        case TwoLetters('P', 'G'):
            pages_.assign(value());
            break;
        default:
            break;
    }
}

// Authors, title and source are complete only now (the source may wrap); the dedicated
// tags, where the record has them, say the same as the source more precisely.
void NlmLines::FinishRecord(ImportRun& run) {
    core::ReferenceRecord& record = run.Record();
    const DownloadImport& state = run.Import();
    if (!current_) {
        // The title line places the authors; a record without one still has them in hand.
        if (state.AuthorsGathered) SetField(record.Authors, state.AuthorText);
        return;
    }
    SetField(record.Authors, state.AuthorText);
    SetField(record.Title, state.TitleText);
    // Each field is stored once, from its tag or else from the source.
    bool sourced = !source_.empty();
    SourceParts parts;
    if (sourced) {
        parts = ParseNlmSource(source_);
        parts.journal = WithoutTrailingPeriod(TrimTrailingBlanks(parts.journal));
        parts.pages = WithoutTrailingPeriod(parts.pages);
    }
    auto chosen = [sourced](std::string_view tagged,
                            std::string_view fromSource) -> std::optional<std::string_view> {
        if (!tagged.empty()) return tagged;
        if (sourced) return fromSource;
        return std::nullopt;
    };
    long p = FindYear(date_);
    if (auto text = chosen(journal_, parts.journal)) core::SetJournal(record, *text);
    if (auto text = chosen(p ? SubText(date_, p, 4) : std::string_view(), parts.year))
        SetField(record.Year, *text);
    if (auto text = chosen(volume_, parts.volume)) SetField(record.Volume, *text);
    if (auto text = chosen(issue_, parts.issue)) SetField(record.Issue, *text);
    if (auto text = chosen(pages_, parts.pages)) SetField(record.Pages, *text);
    for (std::string* text : {&source_, &journal_, &date_, &volume_, &issue_, &pages_}) text->clear();
}

}  // namespace import
