#include "formats/nlm/NlmImport.h"

#include <array>
#include <optional>

#include "core/ReferenceIndex.h"
#include "formats/ImportText.h"
#include "formats/LineIndex.h"
#include "record/FixedText.h"

namespace formats {
namespace {

using record::AppendCut;
using record::kWorkingTextLimit;
using record::SetField;

constexpr std::string_view kCurrentRecordStart = "PMID- ";

bool IsTagLine(std::string_view line) { return line.size() >= 5 && line[4] == '-'; }

// A tag line whose tag, the text before its first blank, has two letters: the only
// tags a field is taken from.
bool HasTwoLetterTag(std::string_view tagLine) {
    return tagLine[0] != ' ' && tagLine[1] != ' ' && tagLine[2] == ' ';
}

// "BTI - GeneReviews": a book's title, under today's one tag of three letters a record
// takes a field from.
bool IsBookTitleLine(std::string_view tagLine) { return tagLine.starts_with("BTI "); }

// "FAU - ", "STAT- ": a tag of three or four letters, which only today's layout has.
bool HasLongTag(std::string_view tagLine) {
    auto letter = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (!letter(tagLine[0]) || !letter(tagLine[1]) || !letter(tagLine[2])) return false;
    return tagLine[3] == ' ' || letter(tagLine[3]);
}

std::string_view Working(std::string_view text) { return text.substr(0, kWorkingTextLimit); }

// "LID - 10.1016/j.cell.2020.01.001 [doi]" (or AID): the DOI; empty on any other line.
std::string_view DoiOf(std::string_view line) {
    constexpr std::string_view kDoiMark = " [doi]";
    if (!line.starts_with("LID ") && !line.starts_with("AID ")) return {};
    std::string_view value = TrimTrailingBlanks(line);
    if (value.size() < 6 || !value.ends_with(kDoiMark)) return {};
    value = value.substr(6, value.size() - 6 - kDoiMark.size());
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    return value;
}

// The value of a tag line of today's layout, without the blanks that end it.
std::string_view TagValue(std::string_view line, const DownloadImport& state) {
    return TextFrom(TrimTrailingBlanks(line), state.ValueColumn);
}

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
    for (std::string* text : Gathered()) text->reserve(kWorkingTextLimit);
}

std::array<std::string*, 10> NlmLines::Gathered() {
    return {&source_, &journal_,   &date_,    &volume_,    &issue_,
            &pages_,  &bookTitle_, &editors_, &publisher_, &place_};
}

void NlmLines::ClearGathered() {
    for (std::string* text : Gathered()) text->clear();
}

void NlmLines::Line(std::string_view line, ImportRun& run) {
    if (!current_) {
        // A download whose first record begins with a tag of today's layout is read by its
        // rules, with or without "PMID- ".
        const DownloadImport& state = run.Import();
        bool nothingInHand =
            !state.PendingRecord && !state.HoldsFields && !state.AuthorsGathered && state.TitleText.empty();
        bool longTag = IsTagLine(line) && HasLongTag(line);
        if (!line.starts_with(kCurrentRecordStart) && !(longTag && nothingInHand)) {
            ClassicLine(line, run);
            return;
        }
        current_ = true;
        recordEnded_ = true;
    }
    CurrentLine(line, run);
}

bool NlmLines::NeedsText(std::string_view raw) const {
    if (!current_ || raw.size() < 6 || SkipAscii(raw.data(), 0, 6) < 6) return true;
    if (!IsTagLine(raw)) return continues_ != Continues::Nothing;
    return HasTwoLetterTag(raw) || IsBookTitleLine(raw);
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
        run.StartTitledRecord(value);
        run.ClearAbstract();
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
        run.StartAbstract(value);
    }
    if (tag == "AD" || tag == "RF") state.InTitle = false;
    if (tagLine && state.InTitle) SetField(run.Record().Title, state.TitleText);
    if (!tagLine) {
        std::string_view piece = TextFrom(line, 6);
        if (state.InTitle) AppendCut(state.TitleText, piece);
        if (state.InAbstract) run.AddAbstractPiece(piece);
    }
    if (tag == "UI") {
        run.EntryBegins(run.LineNumber());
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
    ClearGathered();
}

// In today's layout a continuation line belongs to the tag line right above it, and
// the trailing blanks of wrapped lines are not part of the text. Most lines are of tags
// the records take nothing from: they are passed over before anything is cut or trimmed.
void NlmLines::CurrentLine(std::string_view line, ImportRun& run) {
    if (!IsTagLine(line)) {
        std::string_view trimmed = TrimTrailingBlanks(line);
        if (trimmed.empty()) {
            recordEnded_ = true;
            continues_ = Continues::Nothing;
        } else if (line.front() != ' ') {
            // Continuation lines are indented: a line that is not belongs to no field.
            continues_ = Continues::Nothing;
        } else if (continues_ != Continues::Nothing) {
            ContinuationLine(trimmed, run);
        }
        return;
    }
    bool pmid = line.starts_with(kCurrentRecordStart);
    if (pmid || recordEnded_) {
        recordEnded_ = false;
        run.StartRecord();
        run.Busy();
        BeginCurrentRecord(run);
        if (pmid) {
            run.Ids().Pmid = core::PlainPmid(TagValue(line, run.Import()));
            return;
        }
    }
    continues_ = Continues::Nothing;
    if (std::string_view doi = DoiOf(line); !doi.empty()) {
        // LID and AID may both name it: the first stays.
        if (run.Ids().Doi.empty()) run.Ids().Doi = core::PlainDoi(doi);
    } else if (HasTwoLetterTag(line)) {
        TagLine(line, run);
    } else if (IsBookTitleLine(line)) {
        bookTitle_.assign(Working(TagValue(line, run.Import())));
        continues_ = Continues::BookTitle;
    }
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
        case Continues::BookTitle:
            AppendCut(bookTitle_, piece);
            break;
        case Continues::Nothing:
            break;
    }
}

void NlmLines::TagLine(std::string_view line, ImportRun& run) {
    DownloadImport& state = run.Import();
    // Taken only for the tags the record uses.
    auto whole = [&] { return TagValue(line, state); };
    auto value = [&] { return Working(whole()); };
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
            // The abstract's field, not the working text, limits it.
            run.StartAbstract(whole());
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
        case TwoLetters('E', 'D'): {
            // Only whole names: a book may have more editors than the field holds.
            std::string_view editor = value();
            std::size_t needed = editors_.size() + (editors_.empty() ? 0 : 2) + editor.size();
            if (needed > record::kCapacity<&record::ReferenceRecord::Editor>) break;
            if (!editors_.empty()) editors_ += ", ";
            editors_ += editor;
            break;
        }
        case TwoLetters('P', 'B'):
            publisher_.assign(value());
            break;
        case TwoLetters('P', 'L'):
            place_.assign(value());
            break;
        default:
            break;
    }
}

// Authors, title and source are complete only now (the source may wrap); the dedicated
// tags, where the record has them, say the same as the source more precisely.
void NlmLines::FinishRecord(ImportRun& run) {
    record::ReferenceRecord& record = run.Record();
    const DownloadImport& state = run.Import();
    if (!current_) {
        // The title line places the authors; a record without one still has them in hand.
        if (state.AuthorsGathered) SetField(record.Authors, state.AuthorText);
        return;
    }
    SetField(record.Authors, state.AuthorText);
    if (!bookTitle_.empty()) {
        FinishBook(run);
        return;
    }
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
    if (auto text = chosen(journal_, parts.journal)) record::SetJournal(record, *text);
    if (auto text = chosen(p ? SubText(date_, p, 4) : std::string_view(), parts.year))
        SetField(record.Year, *text);
    if (auto text = chosen(volume_, parts.volume)) SetField(record.Volume, *text);
    if (auto text = chosen(issue_, parts.issue)) SetField(record.Issue, *text);
    if (auto text = chosen(pages_, parts.pages)) SetField(record.Pages, *text);
    ClearGathered();
}

// A chapter (TI) names its book in the journal's place; a whole book is titled by BTI. Its
// source names the book and its publisher, which have tags of their own; PL, a journal's
// country elsewhere, is a book's city.
void NlmLines::FinishBook(ImportRun& run) {
    record::ReferenceRecord& record = run.Record();
    const std::string& title = run.Import().TitleText;
    SetField(record.Title, title.empty() ? bookTitle_ : title);
    if (!title.empty()) record::SetJournal(record, bookTitle_);
    if (long p = FindYear(date_)) SetField(record.Year, SubText(date_, p, 4));
    SetField(record.Pages, pages_);
    SetField(record.Editor, editors_.empty() ? record::kNoEditorMarker : std::string_view(editors_));
    SetField(record.Publisher, publisher_);
    SetField(record.City, place_);
    ClearGathered();
}

const Reader kNlmReader{{kLongestValueLine, 7}, &ReadWith<NlmLines>};

}  // namespace formats
