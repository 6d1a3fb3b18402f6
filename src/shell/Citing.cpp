/*
 * Answers requests to cite from the open database in the chosen style: finding records, giving
 * their in-text citations and references, and switching styles. Record numbers arrive and leave
 * counted from 1 while the database counts from 0, so the shift is made where a record is read or
 * a hit is handed back. Citations and references share one path: ReadRecords checks and reads the
 * distinct records, then InStyle runs the formatting and turns its message boxes into the text of
 * a refusal. A request that cannot be met comes back as a CitingReply with an error and a message,
 * so callers test Ok() before using the value.
 */
#include "shell/Citing.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "core/ListViewLine.h"
#include "csl/CslItem.h"
#include "csl/CslProcessor.h"
#include "formats/special/ExchangeFormat.h"
#include "record/AnsiText.h"
#include "record/FixedText.h"
#include "search/DatabaseSearch.h"
#include "styles/CslStyleChoice.h"
#include "styles/ExportCommands.h"
#include "styles/InTextCitation.h"
#include "styles/ReferenceFormatter.h"
#include "styles/StyleBox.h"

namespace shell {
namespace {

template <class Value>
CitingReply<Value> Refused(CitingError error, std::string message) {
    return {Value{}, error, std::move(message)};
}

constexpr const char* kNoDatabaseText = "No database is open in Refdexor";
constexpr const char* kPatternInError = "The in-text pattern of the chosen style is in error";

// The database, or nothing when none is open.
const record::ReferenceDatabase* OpenDatabase(const core::EditingState& editing) {
    // A borrowed pointer: the editing state keeps ownership, so use it within the call and do not
    // store it.
    return editing.database.get();
}

std::string NoSuchRecordText(const record::ReferenceDatabase& database, long record) {
    return "There is no record " + std::to_string(record) + " in " + database.Name() + ", which holds " +
           std::to_string(database.RecordCount());
}

// The records numbered from 1, read; a number outside the database names the error.
CitingReply<std::vector<record::ReferenceRecord>> ReadRecords(const core::EditingState& editing,
                                                              const std::vector<long>& numbers) {
    using Reply = std::vector<record::ReferenceRecord>;
    const record::ReferenceDatabase* database = OpenDatabase(editing);
    if (!database) return Refused<Reply>(CitingError::NoDatabase, kNoDatabaseText);
    CitingReply<Reply> reply;
    for (long number : numbers) {
        // One bad number refuses the whole request, and the records read before it are dropped
        // with `reply`. With 10 records, 1 to 10 pass and are read as 0 to 9.
        if (number < 1 || number > database->RecordCount())
            return Refused<Reply>(CitingError::NoSuchRecord, NoSuchRecordText(*database, number));
        reply.value.push_back(database->ReadRecord(number - 1));
    }
    return reply;
}

// kNewStyle is an entry of the style box but not a style to format with, so it counts as no
// choice, just like kNoStyle.
bool StyleChosen(const styles::StyleState& styles) {
    return styles.CurrentStyle != styles::kNoStyle && styles.CurrentStyle != styles::kNewStyle;
}

// A text of the style or the reason it could not be made; the formatting's own
// message boxes are taken down into the reason.
template <class Value, class Formatting>
CitingReply<Value> InStyle(const styles::StyleState& styles, Formatting&& formatting) {
    // Tested before `formatting` runs, because the callers' lambdas read the current style without
    // checking it again.
    if (!StyleChosen(styles)) return Refused<Value>(CitingError::NotFormatted, styles::kChooseStyleFirst);
    formats::Notices notices;
    std::optional<Value> value;
    try {
        value = formatting(notices);
    } catch (const csl::CslError& e) {
        // The error text is UTF-8 and the reply's messages are ANSI. `value` is still empty here,
        // so the refusal below carries this text after any notices shown earlier.
        notices.Show(record::Utf8ToAnsi(e.what()), {}, platform::Buttons::Ok, platform::Icon::None);
    }
    // An empty value means refusal, whether `formatting` returned nothing or threw. Notices shown
    // while a value was still produced are not passed on.
    if (!value) return Refused<Value>(CitingError::NotFormatted, notices.Text());
    return Answered(std::move(*value));
}

// The records once each, in the order they first come; `places` gets each record's place there.
std::vector<long> FirstCited(const std::vector<long>& records, std::vector<std::size_t>& places) {
    std::vector<long> distinct;
    std::map<long, std::size_t> placeOf;
    for (long record : records) {
        // The size of `distinct` is taken before the record is added, so it is the place a new
        // record will get; for a known record try_emplace keeps the old place. Records 7, 3, 7
        // give `distinct` 7, 3 and `places` 0, 1, 0.
        auto [at, added] = placeOf.try_emplace(record, distinct.size());
        if (added) distinct.push_back(record);
        places.push_back(at->second);
    }
    return distinct;
}

// The ids r1, r2 and so on follow the order of the records, which keeps them unique within one
// call even when two records have the same content.
std::vector<csl::CslItem> Items(const std::vector<record::ReferenceRecord>& records) {
    std::vector<csl::CslItem> items;
    for (const record::ReferenceRecord& record : records)
        items.push_back(csl::ItemFromRecord(record, "r" + std::to_string(items.size() + 1)));
    return items;
}

// The CSL style's file says how its citations look; a numbering style sets its
// bibliography in citation order.
bool NumbersReferences(const csl::ResolvedStyle& style) {
    // The attribute is sought as literal text, double quotes included. A file that cannot be
    // opened reads as empty and so counts as not numbering.
    std::ifstream in(style.formattingFile, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.find("citation-format=\"numeric\"") != std::string::npos;
}

// Letters and digits kept, a to z upper-cased, every other run one blank, at most `most` bytes.
std::string Normalized(std::string_view text, std::size_t most) {
    std::string out;
    bool gap = false;
    for (unsigned char c : text) {
        // Bytes from 0xC0 up hold the accented letters in ANSI; they are kept as they are, without
        // a change of case.
        bool kept = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0;
        if (!kept) {
            // A gap is only remembered here and written before the next kept character, so the
            // result neither begins nor ends with a blank.
            gap = !out.empty();
            continue;
        }
        // After a gap two bytes are needed, the blank and the character. With a limit of 5, "AB
        // CDEF" has reached "AB CD" when E does not fit, and is cut back to "AB". A first word
        // that is too long has no blank to go back to, so rfind gives npos, min turns that into
        // the full size, and "ABCDEFG" stays "ABCDE".
        if (out.size() + (gap ? 2 : 1) > most) {
            // A word cut short would change with the cut: the fingerprint ends at a whole word.
            if (!gap) out.erase(std::min(out.size(), out.rfind(' ')));
            break;
        }
        if (gap) out.push_back(' ');
        gap = false;
        out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c));
    }
    return out;
}

// A citation goes into running text: the blanks a pattern leaves around it do not.
std::string Trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(' ');
    // A text of blanks alone would make the length below meaningless, so it is answered here as
    // empty.
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Limits in bytes. Changing either one changes the fingerprints of longer names or titles, and
// Locate then no longer finds records by fingerprints made before.
constexpr std::size_t kFingerprintAuthor = 30;
constexpr std::size_t kFingerprintTitle = 40;

}  // namespace

CitingReply<std::vector<SearchHit>> SearchRecords(const core::EditingState& editing,
                                                  std::string_view expression) {
    using Reply = std::vector<SearchHit>;
    const record::ReferenceDatabase* database = OpenDatabase(editing);
    if (!database) return Refused<Reply>(CitingError::NoDatabase, kNoDatabaseText);
    // The default options ignore case and leave the Abstract out. An expression whose parentheses
    // do not balance matches no record, so it gives an empty list and not an error.
    search::DatabaseSearch search(*database, expression, {});
    std::vector<long> hits;
    search.FindEach(0, [&](long n) {
        hits.push_back(n);
        // The hit that fills the list is kept, and returning false then ends the pass over the
        // records.
        return hits.size() < kMostSearchHits;
    });
    CitingReply<Reply> reply;
    for (long n : hits) reply.value.push_back({n + 1, core::ListViewLine(database->ReadRecord(n))});
    return reply;
}

// Joins the first author's name, the digits of the year and the title with bars. Authors "Smith,
// J.", year "1998a" and title "On Growth: a note" give "SMITH|1998|ON GROWTH A NOTE". Normalized
// turns a bar inside a name or title into a blank, so the two bars are always the separators.
std::string RecordFingerprint(const record::ReferenceRecord& record) {
    std::string_view authors = record::FieldText(record.Authors);
    std::string_view year = record::FieldText(record.Year);
    std::string digits;
    std::copy_if(year.begin(), year.end(), std::back_inserter(digits),
                 [](char c) { return c >= '0' && c <= '9'; });
    // Without a comma, find gives npos and substr takes the whole Authors field, which the limit
    // then shortens.
    return Normalized(authors.substr(0, authors.find(',')), kFingerprintAuthor) + "|" + digits + "|" +
           Normalized(record::FieldText(record.Title), kFingerprintTitle);
}

CitingReply<std::string> Fingerprint(const core::EditingState& editing, long record) {
    auto read = ReadRecords(editing, {record});
    if (!read.Ok()) return Refused<std::string>(read.error, read.message);
    return Answered(RecordFingerprint(read.value.front()));
}

// Recomputes the fingerprint of each record the pass comes to, so a record whose first author,
// year or title has been edited may no longer answer to its old one. When several records share a
// fingerprint, the first one met is returned.
CitingReply<long> Locate(const core::EditingState& editing, std::string_view fingerprint) {
    const record::ReferenceDatabase* database = OpenDatabase(editing);
    if (!database) return Refused<long>(CitingError::NoDatabase, kNoDatabaseText);
    // Zero can stand for "not found" because the numbers handed out start at 1.
    long found = 0;
    record::ForEachRecord(*database, [&](long n, const record::ReferenceRecord& record) {
        if (RecordFingerprint(record) != fingerprint) return true;
        found = n + 1;
        return false;
    });
    if (found == 0)
        return Refused<long>(CitingError::NoSuchRecord,
                             "No record of " + database->Name() + " is " + std::string(fingerprint));
    return Answered(found);
}

CitingReply<std::vector<std::string>> Citations(const core::EditingState& editing,
                                                const styles::StyleState& styles,
                                                const std::vector<long>& records, int mode) {
    using Reply = std::vector<std::string>;
    // The mode arrives as a plain number, so it is checked before the database or the style is
    // looked at; past this point, not narrative means parenthetical.
    if (mode != static_cast<int>(CiteMode::Parenthetical) && mode != static_cast<int>(CiteMode::Narrative))
        return Refused<Reply>(
            CitingError::InvalidArgs,
            "The citation form " + std::to_string(mode) + " is neither 0 (parenthetical) nor 1 (narrative)");
    std::vector<std::size_t> places;
    auto read = ReadRecords(editing, FirstCited(records, places));
    if (!read.Ok()) return Refused<Reply>(read.error, read.message);
    const bool narrative = mode == static_cast<int>(CiteMode::Narrative);
    auto distinct = InStyle<Reply>(styles, [&](platform::Messages& notices) -> std::optional<Reply> {
        Reply texts;
        // A CSL style gets the distinct records in one call, while the program's own styles format
        // them one at a time from a style record read once.
        if (styles::IsCslStyle(styles.CurrentStyle)) {
            auto form = narrative ? csl::CitationForm::Narrative : csl::CitationForm::Parenthetical;
            for (const csl::Formatted& citation :
                 csl::MakeProcessor()->Citations(styles.currentCsl.value(), Items(read.value), form, 1))
                texts.push_back(record::Utf8ToAnsi(citation.text));
            return texts;
        }
        styles::StyleRecord style = styles.styleFile.ReadStyle(styles.CurrentStyle);
        auto inText = narrative ? styles::kYearInParentheses : styles::kParenthesisedCitation;
        for (const record::ReferenceRecord& record : read.value) {
            std::optional<std::string> citation = styles::FormatInTextCitation(record, style, inText);
            // A single failing citation refuses the whole request; InStyle returns the notice as
            // the reason.
            if (!citation) {
                notices.Show(kPatternInError, {}, platform::Buttons::Ok, platform::Icon::None);
                return std::nullopt;
            }
            texts.push_back(*citation);
        }
        return texts;
    });
    if (!distinct.Ok()) return distinct;
    CitingReply<Reply> reply;
    // Spreads the distinct texts back over the records as asked for, repeats included. This relies
    // on one text per distinct record in the same order; at() throws if there are fewer.
    for (std::size_t place : places) reply.value.push_back(Trimmed(distinct.value.at(place)));
    return reply;
}

namespace {

// The references of the records, each once, in the style's order; a numbering style
// numbers them from `firstNumber`.
CitingReply<std::vector<std::string>> References(const core::EditingState& editing,
                                                 const styles::StyleState& styles,
                                                 const std::vector<long>& records, long firstNumber) {
    using Reply = std::vector<std::string>;
    std::vector<std::size_t> places;
    auto read = ReadRecords(editing, FirstCited(records, places));
    if (!read.Ok()) return Refused<Reply>(read.error, read.message);
    // Set inside the lambda and read after it. It stays false for the program's own styles, whose
    // references are therefore sorted below.
    bool numbered = false;
    auto reply = InStyle<Reply>(styles, [&](platform::Messages& notices) -> std::optional<Reply> {
        Reply texts;
        if (styles::IsCslStyle(styles.CurrentStyle)) {
            numbered = NumbersReferences(styles.currentCsl.value());
            auto notes = styles::CslReferences(styles, read.value, firstNumber, notices);
            if (!notes) return std::nullopt;
            for (const styles::CslNote& note : *notes) texts.push_back(note.text);
            return texts;
        }
        styles::StyleRecord style = styles.styleFile.ReadStyle(styles.CurrentStyle);
        for (const record::ReferenceRecord& record : read.value)
            texts.push_back(styles::FormatReference(record, style));
        return texts;
    });
    // A numbering style has already given out its numbers in citation order, and sorting would
    // scatter them. For other styles the sort is stable, so references that compare equal stay in
    // citation order; the texts no longer line up with `records`.
    if (reply.Ok() && !numbered)
        std::stable_sort(reply.value.begin(), reply.value.end(), styles::SortsBefore);
    return reply;
}

}  // namespace

CitingReply<std::string> Format(const core::EditingState& editing, const styles::StyleState& styles,
                                long record) {
    // Alone, a reference of a numbering style has the number of its place in the
    // database, as Export to Reference Note numbers it.
    auto formatted = References(editing, styles, {record}, record);
    // One record goes in, so a successful reply is taken to hold one reference, and front() relies
    // on that.
    if (!formatted.Ok()) return Refused<std::string>(formatted.error, formatted.message);
    return Answered(formatted.value.front());
}

CitingReply<std::vector<std::string>> Bibliography(const core::EditingState& editing,
                                                   const styles::StyleState& styles,
                                                   const std::vector<long>& records) {
    return References(editing, styles, records, 1);
}

// Because the kNewStyle entry is left out, a position in this list need not be an index into the
// style box; ChooseStyle takes the name instead.
std::vector<std::string> StyleNames(const styles::StyleState& styles) {
    std::vector<std::string> names;
    for (const platform::StyleBoxEntry& entry : styles.styleBox)
        if (entry.itemData != styles::kNewStyle) names.push_back(entry.name);
    return names;
}

std::string ChosenStyle(const styles::StyleState& styles) {
    // A negative selection means that no entry is selected; it must be caught before at(), which
    // would throw on it.
    if (!StyleChosen(styles) || styles.styleBoxSelection < 0) return {};
    return styles.styleBox.at(styles.styleBoxSelection).name;
}

CitingReply<bool> ChooseStyle(styles::StyleState& styles, platform::Port& port, std::string_view name) {
    // The name must match exactly, case included, and the first of several equal names is taken.
    auto entry = std::find_if(
        styles.styleBox.begin(), styles.styleBox.end(),
        [&](const platform::StyleBoxEntry& e) { return e.name == name && e.itemData != styles::kNewStyle; });
    if (entry == styles.styleBox.end())
        return Refused<bool>(CitingError::InvalidArgs, "Refdexor has no style named " + std::string(name));
    formats::Notices notices(port.messages);
    // A copy of the port whose messages go to `notices`, so that what StyleBoxChanged shows can
    // become the text of the refusal.
    platform::Port quiet = port.With<platform::Messages>(notices);
    const int index = static_cast<int>(entry - styles.styleBox.begin());
    styles::StyleBoxChanged(styles, quiet, index);
    // The choice did not come from the box on screen, so the view is told of it. It gets the
    // selection StyleBoxChanged left, which may differ from `index`, and it gets it even when the
    // request is then refused.
    port.view.SetStyleBox(styles.styleBox, styles.styleBoxSelection);
    if (!StyleChosen(styles)) return Refused<bool>(CitingError::NotFormatted, notices.Text());
    return Answered(true);
}

std::string DatabasePath(const core::EditingState& editing) {
    const record::ReferenceDatabase* database = OpenDatabase(editing);
    if (!database) return {};
    const std::string& name = database->Name();
    // A name that is an address (a server's library) is no path of this machine.
    if (name.find("://") != std::string::npos) return name;
    // A relative name is resolved against the current directory of the process: "data/../refs.db"
    // in /work gives /work/refs.db. The ".." is folded in the text alone, without following links
    // on the disk.
    return std::filesystem::absolute(name).lexically_normal().string();
}

}  // namespace shell
