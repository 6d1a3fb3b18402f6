#include "formats/ris/RisImport.h"

#include "core/ReferenceIndex.h"
#include "formats/ByteWords.h"
#include "formats/ImportText.h"
#include "formats/PersonNames.h"
#include "record/FixedText.h"
#include "record/ReferenceRecord.h"

namespace formats {
namespace {

// Values are gathered up to what the longest field (the abstract) holds.
constexpr std::size_t kValueLimit = record::kCapacity<&record::ReferenceRecord::Abstract>;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsTagCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// "XX  - value" (the blank after the dash and the value may be missing).
bool IsTagLine(std::string_view line) {
    return line.size() >= 5 && IsTagCharacter(line[0]) && IsTagCharacter(line[1]) && line[2] == ' ' &&
           line[3] == ' ' && line[4] == '-';
}

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// Whether a value's blanks are all single blanks, each kept as it stands.
bool SingleBlanksOnly(std::string_view value) {
    if (value.empty()) return true;
    for (std::size_t i = SkipWordsWithout<BlankPairs::Stop>(value, 1, '\t'); i < value.size(); ++i)
        if (value[i] == '\t' || (value[i] == ' ' && value[i - 1] == ' ')) return false;
    return value.front() != '\t';
}

// Adds text with every run of blanks made one blank.
void AppendValue(std::string& text, std::string_view value) {
    if (text.size() >= kValueLimit || value.empty()) return;
    // Most values are words and single blanks: they go in whole.
    bool blankAfterBlank = value.front() == ' ' && (text.empty() || text.back() == ' ');
    if (!blankAfterBlank && SingleBlanksOnly(value)) {
        text.append(value.substr(0, kValueLimit - text.size()));
        return;
    }
    for (char c : value) {
        if (text.size() >= kValueLimit) return;
        if (IsSpaceOrTab(c)) {
            if (!text.empty() && text.back() != ' ') text += ' ';
        } else {
            text += c;
        }
    }
}

std::string_view WithoutTrailingBlank(const std::string& text) {
    std::string_view view(text);
    if (!view.empty() && view.back() == ' ') view.remove_suffix(1);
    return view;
}

constexpr int TwoLetters(char first, char second) {
    return static_cast<unsigned char>(first) << 8 | static_cast<unsigned char>(second);
}
constexpr int TwoLetters(std::string_view tag) { return TwoLetters(tag[0], tag[1]); }

}  // namespace

void RisLines::Line(std::string_view line, ImportRun& run) {
    if (firstLine_ && line.starts_with(kUtf8Mark)) line.remove_prefix(kUtf8Mark.size());
    firstLine_ = false;
    if (!IsTagLine(line)) {
        if (continues_ && line.find_first_not_of(" \t") != std::string_view::npos) {
            if (!continues_->empty()) AppendValue(*continues_, " ");
            AppendValue(*continues_, line);
        }
        return;
    }
    std::string_view value = line.size() > 6 ? line.substr(6) : std::string_view();
    while (!value.empty() && IsSpaceOrTab(value.front())) value.remove_prefix(1);
    TagLine(line.substr(0, 2), value, run);
}

void RisLines::TagLine(std::string_view tag, std::string_view value, ImportRun& run) {
    continues_ = nullptr;
    std::string* field = nullptr;
    switch (TwoLetters(tag)) {
        case TwoLetters("TY"):
            // A TY line without the ER of the record before it still begins a record.
            EndRecord(run);
            entryLine_ = run.LineNumber();
            run.EntryBegins(entryLine_);
            run.Busy();
            if (value.starts_with("BOOK") || value.starts_with("EBOOK") || value.starts_with("EDBOOK"))
                record_.kind = Kind::Book;
            else if (value.starts_with("CHAP") || value.starts_with("ECHAP"))
                record_.kind = Kind::Chapter;
            return;
        case TwoLetters("ER"):
            EndRecord(run);
            return;
        case TwoLetters("AU"):
        case TwoLetters("A1"):
            AppendName(record_.authors, value);
            break;
        case TwoLetters("A2"):
        case TwoLetters("ED"):
            AppendName(record_.editors, value);
            break;
        case TwoLetters("TI"):
        case TwoLetters("T1"):
            field = &record_.title;
            break;
        case TwoLetters("BT"):
            field = &record_.bookTitle;
            break;
        case TwoLetters("JA"):
            field = &record_.journals[0];
            break;
        case TwoLetters("JO"):
            field = &record_.journals[1];
            break;
        case TwoLetters("JF"):
            field = &record_.journals[2];
            break;
        case TwoLetters("T2"):
            // An article's journal, or the book a chapter is in.
            field = &record_.journals[3];
            break;
        case TwoLetters("PY"):
            field = &record_.years[0];
            break;
        case TwoLetters("Y1"):
            field = &record_.years[1];
            break;
        case TwoLetters("DA"):
            field = &record_.years[2];
            break;
        case TwoLetters("VL"):
            field = &record_.volume;
            break;
        case TwoLetters("IS"):
            field = &record_.issue;
            break;
        case TwoLetters("SP"):
            field = &record_.startPage;
            break;
        case TwoLetters("EP"):
            field = &record_.endPage;
            break;
        case TwoLetters("PB"):
            field = &record_.publisher;
            break;
        case TwoLetters("CY"):
            field = &record_.city;
            break;
        case TwoLetters("AB"):
            field = &record_.abstract;
            break;
        case TwoLetters("DO"):
            field = &record_.doi;
            break;
        case TwoLetters("UR"):
            // The first address is the paper's own; others are of its supplements.
            if (!record_.url.empty()) return;
            field = &record_.url;
            break;
        case TwoLetters("AN"):
            field = &record_.accession;
            break;
        case TwoLetters("ID"):
            field = &record_.id;
            break;
        case TwoLetters("N2"):
            // The abstract under its older tag, when there is no AB.
            if (!record_.abstract.empty()) return;
            field = &record_.abstract;
            break;
        default:
            return;
    }
    if (!value.empty()) run.Import().HoldsFields = true;
    if (!field) return;
    // A repeated tag takes its last value.
    field->clear();
    AppendValue(*field, value);
    continues_ = field;
}

void RisLines::EndRecord(ImportRun& run) {
    if (!run.StartRecord()) {
        record_ = Gathered{};
        if (entryLine_ > 0) run.SkipEntry(entryLine_, SkipReason::NoFields);
    }
    entryLine_ = 0;
    continues_ = nullptr;
}

void RisLines::FinishRecord(ImportRun& run) {
    record::ReferenceRecord& record = run.Record();
    Gathered& r = record_;
    record::SetField(record.Authors, r.authors);
    record::SetField(record.Title, WithoutTrailingBlank(r.title));
    if (r.kind == Kind::Article) {
        for (const std::string& journal : r.journals)
            if (!journal.empty()) {
                record::SetJournal(record, WithoutTrailingBlank(journal));
                break;
            }
    } else {
        // A book stores the book it is (or a chapter the book it is in) with its
        // editors; a book without editors holds the marker that makes it one.
        if (r.kind == Kind::Chapter)
            record::SetJournal(record,
                               WithoutTrailingBlank(r.bookTitle.empty() ? r.journals[3] : r.bookTitle));
        record::SetField(record.Editor, r.editors.empty() ? std::string(record::kNoEditorMarker) : r.editors);
    }
    for (const std::string& date : r.years)
        if (std::string_view year = ExchangeYear(date); !year.empty()) {
            record::SetField(record.Year, year);
            break;
        }
    record::SetField(record.Volume, WithoutTrailingBlank(r.volume));
    record::SetField(record.Issue, WithoutTrailingBlank(r.issue));
    std::string pages(WithoutTrailingBlank(r.startPage));
    std::string_view endPage = WithoutTrailingBlank(r.endPage);
    if (!endPage.empty() && pages.find('-') == std::string::npos) {
        if (!pages.empty()) pages += '-';
        pages += endPage;
    }
    record::SetField(record.Pages, pages);
    record::SetField(record.Publisher, WithoutTrailingBlank(r.publisher));
    record::SetField(record.City, WithoutTrailingBlank(r.city));
    record::SetField(record.Abstract, WithoutTrailingBlank(r.abstract));
    record::Identifiers& ids = run.Ids();
    ids.Doi = core::PlainDoi(r.doi);
    ids.Url = WithoutTrailingBlank(r.url);
    // An accession number is a PubMed number when it is digits only (PubMed's own RIS).
    ids.Pmid = core::PlainPmid(r.accession);
    ids.Key = WithoutTrailingBlank(r.id);
    r = Gathered{};
}

const Reader kRisReader{{kLongestValueLine, 7}, &ReadWith<RisLines>};

}  // namespace formats
