/*
 * Checks the path of a reference that another program hands over as marked text: recognising and
 * parsing it, splitting a batch into references, and the exchange that stores it, formats it and
 * puts the result on the clipboard. The parsing tests work on strings alone. The exchange tests
 * run on a fixture with one default style, where editing holds the database and the item in the
 * window while state holds the style and the exchange flag. Storing comes before formatting, so a
 * reference can be in the database although no formatted text came out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../styles/StyleFixture.h"
#include "RunProgram.h"
#include "core/EditingCommands.h"
#include "formats/special/ExchangeFormat.h"
#include "record/FixedText.h"
#include "styles/ReferenceFormatter.h"

using namespace formats;
using record::FieldText;
using style_testing::MakeStyle;
using testing_support::MakeRecord;
using testing_support::ReadDatabase;

using Names = std::vector<std::string>;

namespace {

// Each field is a header up to a period, whose last character is the field letter, and a value up
// to a slash. So $y.1990/ sets the year to 1990.
const char* kExample =
    "$a.Smith J, Jones K/$t.Effects of light/$j.J Biol Chem/$y.1990/$v.265/$i.1/$p.123-30/";
// The example in the default style: authors, title, journal, year; volume: pages.
const char* kFormatted = "Smith J, Jones K.Effects of light J Biol Chem 1990;265:123-30";

// The fields the format names, as "a|t|j|y|v|i|p".
std::string Named(const record::ReferenceRecord& r) {
    // Six bars stand between seven fields, so a record with none of them gives exactly six bars.
    // Fields outside these seven do not show here and need checks of their own.
    std::string out(FieldText(r.Authors));
    for (std::string_view field : {FieldText(r.Title), FieldText(r.Journal), FieldText(r.Year),
                                   FieldText(r.Volume), FieldText(r.Issue), FieldText(r.Pages)})
        out.append("|").append(field);
    return out;
}

struct ParseCase {
    const char* name;
    std::string text;
    std::string fields;
    bool recognised = true;
};

TEST(SpecialFormat, ParseRules) {
    const std::string title300(300, 'T');
    const std::string authors300(300, 'A');
    // In the row with Up/Down the title ends at the slash, Down $y is taken as the next header,
    // and its last letter y names the year. The row with a NUL passes the length 17, since a
    // string built from the bare literal would stop at the NUL and the rest would never reach the
    // parser.
    const std::vector<ParseCase> cases = {
        {"every field", kExample, "Smith J, Jones K|Effects of light|J Biol Chem|1990|265|1|123-30"},
        {"line breaks between and inside fields", "$a.Smith\r\n J/\r\n$t.Ef\nfects/\r\n",
         "Smith J|Effects|||||"},
        {"a slash ends the title; the rest up to '.' is a header", "$t.Up/Down $y.1990/", "|Up||1990|||"},
        {"five-digit year keeps its first four", "$y.19901/", "|||1990|||"},
        {"pages cut to ten", "$p.123-456789012/", "||||||123-456789"},
        {"a value holds 255 characters", "$t." + title300 + "/", "|" + std::string(255, 'T') + "|||||"},
        {"255 before the field's capacity", "$a." + authors300 + "/", std::string(255, 'A') + "||||||"},
        {"only the letter before '.' counts", "junk a./x$t.T/", "|T|||||"},
        {"an unclosed value is lost", "$a.Smith/$t.Lost", "Smith||||||"},
        {"no slash at all", "$a.Smith", "||||||"},
        {"only a dollar", "$", "||||||"},
        {"a NUL ends the stored text", std::string("$a.Sm\0th/$y.1990/", 17), "Sm|||1990|||"},
        {"text after the last slash is ignored", "$a.X/trailing words", "X||||||"},
        {"upper-case letter stops; earlier fields stay", "$a.Smith/$A.Jones/$t.T/", "Smith||||||", false},
        {"a '.' at the very start names nothing", ".Smith/$t.T/", "||||||", false},
        {"an empty header", "$a.X//./$t.T/", "X||||||", false},
    };
    for (const ParseCase& c : cases) {
        // A fresh empty record for each row, because the parser writes into the record it is
        // given. The fields are compared even when parsing fails: what came before the bad header
        // stays.
        record::ReferenceRecord record = record::EmptyRecord();
        EXPECT_EQ(ParseSpecialFormat(c.text, record), c.recognised) << c.name;
        EXPECT_EQ(Named(record), c.fields) << c.name;
    }
}

// Only the first three characters count: after CR LF the dollar is the third and passes, in abc$
// it is the fourth and fails. This lets a line break come before the text.
TEST(SpecialFormat, RecognisedByADollarAmongTheFirstThree) {
    for (auto [text, special] : std::vector<std::pair<std::string, bool>>{{"$a.X/", true},
                                                                          {"\r\n$a.X/", true},
                                                                          {"ab$", true},
                                                                          {"abc$a.X/", false},
                                                                          {"plain words", false},
                                                                          {"", false}})
        EXPECT_EQ(IsSpecialFormat(text), special) << text;
}

struct BatchCase {
    const char* name;
    std::string text;
    std::vector<std::string> references;
};

TEST(SpecialFormat, SplitBatchAtEmptyLines) {
    const std::vector<BatchCase> cases = {
        {"one per line group", "$a.A/\n$t.T/\n\n$a.B/\n", {"$a.A/\n$t.T/\n", "$a.B/\n"}},
        {"CR LF and several empty lines", "$a.A/\r\n\r\n\r\n$a.B/\r\n", {"$a.A/\n", "$a.B/\n"}},
        {"no line break at the end", "$a.A/", {"$a.A/\n"}},
        {"empty file", "", {}},
        {"only empty lines", "\r\n\n", {}},
    };
    for (const BatchCase& c : cases) {
        // Each reference comes back with its lines ended by a bare line feed, whatever the input
        // used, and with one added where the last line had none.
        BatchReferences batch = SplitBatch(c.text);
        EXPECT_EQ(batch.references, c.references) << c.name;
        EXPECT_EQ(batch.tooLong, 0u) << c.name;
    }
}

// What is not in the special format is skipped and counted, never stored as an empty
// reference; references one a line are split at each line that begins another.
TEST(SpecialFormat, SplitBatchReadsWhatItIsGiven) {
    // In these rows a new reference begins where a line opens with the same field that opened the
    // current one: after $a, $t and $j lines the next $a starts another. A continued value such as
    // title/$a.A/ therefore stays with its reference. Empty lines are not counted as skipped, so
    // the two prose lines before one give 2. The split literals end a hex escape before the letter
    // b, which would otherwise be read as one more hex digit.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> references;
        long skippedLines;
    } cases[] = {
        {"prose before", "Dear colleague,\nhere they are.\n\n$a.A/$t.T/\n", {"$a.A/$t.T/\n"}, 2},
        {"one a line", "$a.A/$t.T/\n$a.B/$t.U/\r\n$a.C/\n", {"$a.A/$t.T/\n", "$a.B/$t.U/\n", "$a.C/\n"}, 0},
        {"one a line, title first", "$t.T/$a.A/\n$t.U/$a.B/\n", {"$t.T/$a.A/\n", "$t.U/$a.B/\n"}, 0},
        {"fields on lines of their own",
         "$a.A/\n$t.T/\n$j.J/\n$a.B/\n$t.U/\n",
         {"$a.A/\n$t.T/\n$j.J/\n", "$a.B/\n$t.U/\n"},
         0},
        {"a value that goes on",
         "$t.A long\ntitle/$a.A/\n$t.Next/\n",
         {"$t.A long\ntitle/$a.A/\n", "$t.Next/\n"},
         0},
        {"prose after a reference", "$a.A/$t.T/\nSent from my phone\n", {"$a.A/$t.T/\n"}, 1},
        // A paragraph that begins with "$" is read as references; one without a field is none.
        {"a dollar without a field", "$5 a month\n\n$ and more\n$a.A/\n", {"$ and more\n$a.A/\n"}, 1},
        {"a line of blanks ends a reference", "$a.A/\n \t\n$t.T/\n", {"$a.A/\n", "$t.T/\n"}, 0},
        {"mixed",
         "Notes\n$a.A/$t.T/\n$a.B/\n\nmore notes\n\n$a.C/\n$t.V/\n",
         {"$a.A/$t.T/\n", "$a.B/\n", "$a.C/\n$t.V/\n"},
         2},
        // UTF-8 is converted, ANSI kept, a byte-order mark dropped.
        {"UTF-8 names",
         "$a.M\xC3\xBCller J/\n$a.\xC3\x81"
         "bel K/\n",
         {"$a.M\xFCller J/\n",
          "$a.\xC1"
          "bel K/\n"},
         0},
        {"ANSI names", "$a.M\xFCller J/\n", {"$a.M\xFCller J/\n"}, 0},
        {"a mark", "\xEF\xBB\xBF$a.A/\n", {"$a.A/\n"}, 0},
    };
    for (const auto& c : cases) {
        BatchReferences batch = SplitBatch(c.text);
        EXPECT_EQ(batch.references, c.references) << c.name;
        EXPECT_EQ(batch.skippedLines, c.skippedLines) << c.name;
        EXPECT_EQ(batch.tooLong, 0u) << c.name;
    }
}

TEST(SpecialFormat, BatchSummarySaysWhatWasConvertedAndSkipped) {
    BatchReferences batch;
    batch.skippedLines = 2;
    BatchConversion result;
    result.converted = 3;
    result.unrecognized = 1;
    EXPECT_EQ(BatchSummary(batch, result),
              "3 references converted, 2 lines skipped, 1 with an unrecognized header");
}

TEST(SpecialFormat, ABatchWithAReferenceTooLongIsRefusedWhole) {
    // Three characters of header, kSpecialTextLimit - 5 of value and one slash make one less than
    // the limit; the line feed SplitBatch puts at the end brings the reference to the limit
    // exactly.
    std::string fits = "$t." + std::string(kSpecialTextLimit - 5, 'x') + "/";
    EXPECT_EQ(SplitBatch("$a.A/\n\n" + fits + "\n").references.size(), 2u);
    // Its authors on the next line make it one character too long.
    BatchReferences batch = SplitBatch("$a.A/\n\n" + fits + "\n$a.B/\n");
    // One reference over the limit empties the whole list, so a caller cannot convert half a
    // batch. The number in tooLong counts references from 1, which leaves 0 free to mean that none
    // was too long.
    EXPECT_TRUE(batch.references.empty());
    EXPECT_EQ(batch.tooLong, 2u);
}

struct ExchangeFixture : style_testing::StyleFixture {
    void SetUp() override { UseStyles({MakeStyle({.name = "DEFAULT"})}); }
    ExchangeResult Exchange(const std::string& text) { return ExchangeReference(text, editing, state, port); }
    // The count of clipboard writes runs from the last reset of fake, so this check works only
    // before the test's first successful exchange.
    void ExpectNothingDone(const ExchangeResult& result, ExchangeOutcome outcome) {
        auto boxes = fake.view.boxes;
        EXPECT_EQ(result.outcome, outcome);
        EXPECT_EQ(result.formatted, "");
        EXPECT_EQ(fake.clipboard.sets, 0);
        EXPECT_TRUE(fake.messages.shown.empty());
        EXPECT_EQ(fake.view.boxes, boxes);
    }
};

TEST_F(ExchangeFixture, StoresTheReferenceInTheOpenDatabaseAndShowsIt) {
    ShowStored(MakeRecord({.authors = "Shown A", .title = "Shown"}));
    ExchangeResult result = Exchange(kExample);
    EXPECT_EQ(result.outcome, ExchangeOutcome::Converted);
    EXPECT_EQ(result.formatted, kFormatted);
    EXPECT_EQ(fake.clipboard.text, kFormatted);
    // The exchange shows no popup; the window shows the stored reference as the current one.
    EXPECT_TRUE(fake.status.events.empty());
    EXPECT_FALSE(state.ExchangeInProgress);
    EXPECT_EQ(fake.view.Box(platform::Box::Title), "Effects of light");
    EXPECT_EQ(fake.view.Box(platform::Box::Source), "J Biol Chem 1990;265(1):123-30");
    EXPECT_EQ(fake.view.Number() + " of " + fake.view.Count(), "2 of 2");
    EXPECT_FALSE(editing.IsNewItem);
    EXPECT_EQ(editing.CurrentRecord, 1);
    auto stored = ReadDatabase(dir.File("db.rdx"));
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(FieldText(stored[0].Title), "Shown");
    EXPECT_EQ(Named(stored[1]), "Smith J, Jones K|Effects of light|J Biol Chem|1990|265|1|123-30");
}

// What the user has in hand is never replaced by a reference another program sends:
// that one is stored aside, and a later Save Item stores the user's item as typed.
TEST_F(ExchangeFixture, EachEditingStateKeepsTheUsersItemAndTheExchangedReference) {
    using platform::Box;
    // Each row puts the window in one state, exchanges a reference, then runs Save Item as the
    // user might. The authors tell which item was stored and where.
    struct Case {
        const char* name;
        void (*inHand)(ExchangeFixture&);
        Names storedAfterExchange;  // authors of the database the reference went to
        std::string shownAuthors;
        std::string labels;
        Names storedAfterSave;  // after the user's Save Item of what the window then holds
    };
    const Case cases[] = {
        {"untouched stored record",
         [](ExchangeFixture&) {},
         {"Shown", "Smith J"},
         "Smith J",
         "2 of 2",
         {"Shown", "Smith J"}},
        {"empty new item",
         [](ExchangeFixture& f) { core::ClearItem(f.editing, f.port); },
         {"Shown", "Smith J"},
         "Smith J",
         "2 of 2",
         {"Shown", "Smith J"}},
        {"edited stored record",
         [](ExchangeFixture& f) { f.fake.view.boxes[Box::Authors] = "Edited"; },
         {"Shown", "Smith J"},
         "Edited",
         "1 of 2",
         {"Edited", "Smith J"}},
        {"typed new item",
         [](ExchangeFixture& f) {
             // The item is cleared first; typing before that would be wiped out and leave the
             // empty new item of the second row.
             core::ClearItem(f.editing, f.port);
             f.fake.view.boxes[Box::Authors] = "Typed";
         },
         {"Shown", "Smith J"},
         "Typed",
         "NEW of 2",
         {"Shown", "Smith J", "Typed"}},
        {"source set in the Source dialog",
         [](ExchangeFixture& f) { record::SetField(f.editing.EditingRecord.Year, "1999"); },
         {"Shown", "Smith J"},
         "Shown",
         "1 of 2",
         {"Shown", "Smith J"}},
    };
    for (const Case& c : cases) {
        // All rows share one fixture, so the fake and the editing state are renewed and ShowStored
        // writes db.rdx afresh with the single record Shown.
        fake = fake::Port{};
        editing = core::EditingState{};
        ShowStored(MakeRecord({.authors = "Shown"}));
        core::ShowPosition(editing, fake.view, 0);
        c.inHand(*this);
        ExchangeResult result = Exchange("$a.Smith J/$t.Sent/");
        EXPECT_EQ(result.outcome, ExchangeOutcome::Converted) << c.name;
        // The reference has no journal, year, volume or pages; the blanks, semicolon and colon are
        // what the style writes between them.
        EXPECT_EQ(fake.clipboard.text, "Smith J.Sent  ;:") << c.name;
        EXPECT_EQ(testing_support::AuthorsOf(dir.File("db.rdx")), c.storedAfterExchange) << c.name;
        EXPECT_EQ(fake.view.Box(Box::Authors), c.shownAuthors) << c.name;
        EXPECT_EQ(fake.view.Number() + " of " + fake.view.Count(), c.labels) << c.name;
        EXPECT_TRUE(fake.messages.shown.empty()) << c.name;
        // Saving a new item appends, which gives the third record for Typed; saving an edited one
        // replaces record 0, so Edited takes the place of Shown. In both cases the exchanged
        // reference must still be at index 1.
        core::SaveItem(editing, port);
        EXPECT_EQ(testing_support::AuthorsOf(dir.File("db.rdx")), c.storedAfterSave) << c.name;
        EXPECT_EQ(FieldText(ReadDatabase(dir.File("db.rdx"))[1].Title), "Sent") << c.name;
    }
}

// In a CSL style the reference goes out in the style, numbered by its place in the
// database it was stored in, whether it is shown or stored beside the user's item.
TEST_F(ExchangeFixture, ACslStyleWritesTheReferenceNumberedByItsStoredPlace) {
    // The style is run through pandoc, an outside program, so the test is skipped where it is not
    // on the path.
    if (!testing_support::OnPath("pandoc"))
        GTEST_SKIP() << "pandoc is not installed (./build.sh installs it)";
    // ANSI: the en dash is 0x96.
    const std::string vancouver =
        "2. Smith J, Jones K. Effects of light. J Biol Chem. 1990;265(1):123\x96"
        "30.";
    for (bool typedInHand : {false, true}) {
        fake = fake::Port{};
        editing = core::EditingState{};
        ShowStored(MakeRecord({.authors = "Shown"}));
        UseCslStyle("vancouver");
        // Typing makes the item count as unsaved, so the reference is stored without being shown.
        // The number must be 2 both times, which proves it comes from the stored index 1 and not
        // from the window's record.
        if (typedInHand) fake.view.boxes[platform::Box::Authors] = "Edited";
        ExchangeResult result = Exchange(kExample);
        EXPECT_EQ(result.outcome, ExchangeOutcome::Converted) << typedInHand;
        EXPECT_EQ(result.formatted, vancouver) << typedInHand;
        EXPECT_EQ(fake.clipboard.text, vancouver) << typedInHand;
        EXPECT_EQ(fake.clipboard.html, vancouver) << typedInHand;
        EXPECT_TRUE(fake.messages.shown.empty()) << typedInHand;
    }
}

// A full database takes no reference: the caller and the status popup say so, and
// nothing of it is left in the window to be saved unseen.
TEST_F(ExchangeFixture, AReferenceAFullDatabaseRefusedLeavesTheWindowAsItWas) {
    ShowStored(MakeRecord({.authors = "Shown"}));
    // The product is taken in uintmax_t, so it cannot overflow a narrower type. Extending the file
    // makes the database full without writing 32767 records.
    std::filesystem::resize_file(
        dir.File("db.rdx"), static_cast<std::uintmax_t>(record::kMaxRecords) * record::kReferenceRecordSize);
    EXPECT_EQ(Exchange("$a.Smith J/$j.Lancet/").outcome, ExchangeOutcome::DatabaseFull);
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_FALSE(core::HasUnsavedChanges(editing, port.view));
    EXPECT_EQ(fake.view.Box(platform::Box::Authors), "Shown");
    EXPECT_EQ(FieldText(editing.EditingRecord.Journal), "");
    EXPECT_EQ(std::filesystem::file_size(dir.File("db.rdx")),
              static_cast<std::uintmax_t>(record::kMaxRecords) * record::kReferenceRecordSize);
}

TEST_F(ExchangeFixture, ATypedItemWithoutADatabaseStaysAndTheReferenceGoesToTheScratchDatabase) {
    core::ClearItem(editing, port);
    fake.view.boxes[platform::Box::Authors] = "Typed";
    EXPECT_EQ(Exchange("$a.Smith J/").outcome, ExchangeOutcome::Converted);
    EXPECT_EQ(testing_support::AuthorsOf(dir.File(kScratchDatabase)), Names{"Smith J"});
    // The item is still saved where the user says.
    EXPECT_FALSE(editing.DatabaseOpen());
    EXPECT_TRUE(editing.IsNewItem);
    EXPECT_EQ(fake.view.Box(platform::Box::Authors), "Typed");
    EXPECT_EQ(fake.view.Number() + " of " + fake.view.Count(), "NEW of NONE");
    EXPECT_EQ(fake.view.caption, "REFDEXOR");
    // Save Item finds no open database and asks for a name. Had the exchange left the scratch
    // database open, the typed item would have landed there.
    fake.fileNames.Answer(dir.File("mine.rdx"));
    core::SaveItem(editing, port);
    EXPECT_EQ(testing_support::AuthorsOf(dir.File("mine.rdx")), Names{"Typed"});
    EXPECT_EQ(testing_support::AuthorsOf(dir.File(kScratchDatabase)), Names{"Smith J"});
}

TEST_F(ExchangeFixture, NothingOfTheRecordShownBeforeIsMixedIn) {
    // A book shown before: its editor would make the exchanged reference a book.
    ShowStored(MakeRecord({.authors = "Old",
                           .title = "Book",
                           .journal = "Book title",
                           .year = "1970",
                           .editor = "Ed E",
                           .publisher = "Pub",
                           .city = "Town",
                           .abstract = "Abs"}));
    ExchangeResult result = Exchange("$a.Smith J/$t.Effects of light/");
    // The expected text is built from a record holding just the two sent fields, so a leftover of
    // the book that reached the output would make the two differ.
    EXPECT_EQ(result.formatted,
              styles::FormatReference(MakeRecord({.authors = "Smith J", .title = "Effects of light"}),
                                      state.styleFile.ReadStyle(0)));
    record::ReferenceRecord stored = ReadDatabase(dir.File("db.rdx")).back();
    EXPECT_EQ(Named(stored), "Smith J|Effects of light|||||");
    for (std::string_view unnamed :
         {FieldText(stored.JournalCopy), FieldText(stored.Editor), FieldText(stored.Publisher),
          FieldText(stored.City), FieldText(stored.Abstract)})
        EXPECT_EQ(unnamed, "");
}

TEST_F(ExchangeFixture, WithoutADatabaseTheScratchDatabaseIsCreatedThenAppendedTo) {
    Exchange("$a.Smith J/$t.Title/");
    ASSERT_TRUE(editing.DatabaseOpen());
    EXPECT_EQ(editing.CurrentRecord, 0);
    Exchange("$a.Jones K/");
    EXPECT_EQ(editing.CurrentRecord, 1);
    EXPECT_EQ(testing_support::AuthorsOf(dir.File(kScratchDatabase)), (Names{"Smith J", "Jones K"}));
    EXPECT_EQ(FieldText(ReadDatabase(dir.File(kScratchDatabase))[0].Title), "Title");
    // The window shows the scratch database's records, and its caption names it.
    EXPECT_EQ(fake.view.caption, "Refdexor   tempfile.rdx");
    EXPECT_EQ(editing.MainCaption, fake.view.caption);
    EXPECT_EQ(fake.view.Number() + " of " + fake.view.Count(), "2 of 2");
    EXPECT_TRUE(fake.fileNames.requests.empty());
}

TEST_F(ExchangeFixture, AScratchDatabaseOfAnEarlierRunKeepsItsReferences) {
    // Written under its bare name and read back through dir, so the test relies on dir being the
    // working directory. The existing file is opened and added to, not replaced, though editing
    // has no database open.
    testing_support::WriteDatabase(kScratchDatabase, {MakeRecord({.authors = "Earlier"})});
    Exchange("$a.Smith J/");
    EXPECT_EQ(testing_support::AuthorsOf(dir.File(kScratchDatabase)), (Names{"Earlier", "Smith J"}));
    EXPECT_EQ(editing.CurrentRecord, 1);
}

TEST_F(ExchangeFixture, AnUnrecognizedHeaderIsToldAndTheEarlierFieldsAreStoredAndFormatted) {
    ShowStored(MakeRecord({.authors = "Shown"}));
    // Parsing stops at the capital A. Authors and title are stored, while the year after the bad
    // header is lost although it is well formed.
    ExchangeResult result = Exchange("$a.Smith J/$t.Title/$A.Jones/$y.1990/");
    // The caller waits for the result: the user is told in the status popup, not in a box.
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(fake.status.events, Names{"show Exchange|Unrecognized header|4"});
    EXPECT_EQ(result.outcome, ExchangeOutcome::Converted);
    EXPECT_EQ(result.notice, "Unrecognized header");
    EXPECT_EQ(Named(ReadDatabase(dir.File("db.rdx")).back()), "Smith J|Title|||||");
}

TEST_F(ExchangeFixture, TextThatIsNotTheFormatOrTooLongChangesNothing) {
    ShowStored(MakeRecord({.authors = "Shown"}));
    fake.clipboard.text = "plain words";
    ExchangeResult result = ExchangeClipboard(editing, state, port);
    ExpectNothingDone(result, ExchangeOutcome::NotSpecialFormat);
    EXPECT_EQ(result.notice, kNotSpecialFormatText);
    EXPECT_EQ(fake.clipboard.text, "plain words");
    fake.clipboard.text.clear();
    ExpectNothingDone(ExchangeClipboard(editing, state, port), ExchangeOutcome::Empty);
    ExpectNothingDone(Exchange(""), ExchangeOutcome::Empty);

    // The header's three characters and the x's make exactly kSpecialTextLimit; the slash added
    // below makes one too many.
    std::string tooLong = "$t." + std::string(kSpecialTextLimit - 3, 'x');
    ASSERT_EQ(tooLong.size(), kSpecialTextLimit + 0);
    tooLong += "/";
    ExpectNothingDone(Exchange(tooLong), ExchangeOutcome::TooLong);
    EXPECT_EQ(ReadDatabase(dir.File("db.rdx")).size(), 1u);
    EXPECT_EQ(editing.CurrentRecord, 0);
    EXPECT_TRUE(fake.status.events.empty());

    // Dropping the slash and turning the last x into one gives a text of exactly the limit, which
    // is still accepted. It comes last because it writes the clipboard and stores a record.
    tooLong.pop_back();
    tooLong.back() = '/';
    EXPECT_EQ(Exchange(tooLong).outcome, ExchangeOutcome::Converted);
}

// A refusal is the result, for the caller, and the status popup, for the user.
struct RefusalCase {
    const char* name;
    void (*prepare)(ExchangeFixture& f);
    ExchangeOutcome outcome;
    std::string notice;         // a part of it
    // The size tells whether the reference was stored: unchanged for a full database, the 11 bytes
    // of the text "not records" for the broken scratch file, and two records where only the
    // formatting failed.
    std::uintmax_t bytesAfter;  // of the database the reference went to
    const char* database;
    const char* shownAuthors;  // in the window afterwards
};

// GoogleTest finds this by argument lookup and prints the row's name for a failing parameter
// instead of its raw bytes, so it must stay in the namespace of RefusalCase.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

const std::uintmax_t kFull = std::uintmax_t{record::kMaxRecords} * record::kReferenceRecordSize;
const char* kFullText = "The database is full: it holds 32767 references, the most a database may hold.";

const RefusalCase kRefusals[] = {
    {"full database",
     [](ExchangeFixture& f) {
         f.ShowStored(MakeRecord({.authors = "Shown"}));
         std::filesystem::resize_file(f.dir.File("db.rdx"), kFull);
     },
     ExchangeOutcome::DatabaseFull, kFullText, kFull, "db.rdx", "Shown"},
    {"full database beside a typed item",
     [](ExchangeFixture& f) {
         f.ShowStored(MakeRecord({.authors = "Shown"}));
         std::filesystem::resize_file(f.dir.File("db.rdx"), kFull);
         // Clearing comes after the database is open and before the typing, so that the item is
         // new and unsaved beside a full database.
         core::ClearItem(f.editing, f.port);
         f.fake.view.boxes[platform::Box::Authors] = "Typed";
     },
     ExchangeOutcome::DatabaseFull, kFullText, kFull, "db.rdx", "Typed"},
    {"scratch database that is not whole records",
     [](ExchangeFixture& f) { testing_support::WriteBytes(f.dir.File(kScratchDatabase), "not records"); },
     ExchangeOutcome::NotStored, "is not a whole number of records", 11, kScratchDatabase, ""},
    {"no style chosen",
     [](ExchangeFixture& f) {
         f.ShowStored(MakeRecord({.authors = "Shown"}));
         // The missing style is noticed after storing: the database grows to two records and the
         // window shows the new one, yet no text comes out.
         f.state.CurrentStyle = styles::kNoStyle;
     },
     ExchangeOutcome::NotFormatted, std::string(kNotFormattedText) + "Please choose a style first!",
     2 * record::kReferenceRecordSize, "db.rdx", "Smith J, Jones K"},
};

class ExchangeRefusal : public ExchangeFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ExchangeRefusal, IsTheResultAndTheStatusPopupNotABox) {
    const RefusalCase& c = GetParam();
    c.prepare(*this);
    // The input is put straight into the fake's clipboard and must still be there at the end: a
    // refused exchange leaves the clipboard alone.
    fake.clipboard.text = kExample;
    ExchangeResult result = ExchangeClipboard(editing, state, port);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.formatted, "");
    EXPECT_NE(result.notice.find(c.notice), std::string::npos) << result.notice;
    EXPECT_TRUE(fake.messages.shown.empty());
    ASSERT_EQ(fake.status.events.size(), 1u);
    // With position 0 rfind can match only at the start, so this is a prefix test: the popup's
    // title is fixed, its text varies by row.
    EXPECT_EQ(fake.status.events[0].rfind("show Exchange|", 0), 0u) << fake.status.events[0];
    EXPECT_EQ(fake.clipboard.text, kExample);
    EXPECT_EQ(std::filesystem::file_size(dir.File(c.database)), c.bytesAfter);
    EXPECT_EQ(fake.view.Box(platform::Box::Authors), c.shownAuthors);
    EXPECT_FALSE(state.ExchangeInProgress);
}

INSTANTIATE_TEST_SUITE_P(Exchange, ExchangeRefusal, ::testing::ValuesIn(kRefusals));

}  // namespace
