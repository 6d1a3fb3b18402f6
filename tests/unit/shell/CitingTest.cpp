/*
 * Runs the requests that search, fingerprint, locate, cite and format records of the open
 * database, and compares their error codes, messages and texts. The fixture is also a Session, so
 * tests reach its program, port, fake view and folder directly. Requests count records from 1,
 * while the database itself counts from 0. Formatting needs a chosen style, so tests call Choose
 * first and then Cite or Bibliography, which expect success and hand back only the value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "Session.h"
#include "csl/CslStyles.h"
#include "shell/Citing.h"
#include "styles/CslStyleChoice.h"

using shell::CitingError;
using testing_support::MakeRecord;
using Texts = std::vector<std::string>;

namespace {

// The three records have two, four and one author, so the citation forms differ. They are stored
// in reverse alphabetical order, which lets a list sorted by author be told from one left in
// record order.
const record::ReferenceRecord kWatson = MakeRecord({.authors = "Watson JD, Crick FHC",
                                                    .title = "Molecular structure of nucleic acids",
                                                    .journal = "Nature",
                                                    .year = "1953",
                                                    .volume = "171",
                                                    .pages = "737-738"});
const record::ReferenceRecord kLowry =
    MakeRecord({.authors = "Lowry OH, Rosebrough NJ, Farr AL, Randall RJ",
                .title = "Protein measurement with the Folin phenol reagent",
                .journal = "J Biol Chem",
                .year = "1951",
                .volume = "193",
                .pages = "265-275"});
const record::ReferenceRecord kAdams = MakeRecord({.authors = "Adams P",
                                                   .title = "Light and growth",
                                                   .journal = "Plant Physiol",
                                                   .year = "1990",
                                                   .volume = "5",
                                                   .pages = "1-9"});

// The first `length` bytes of each text, enough to tell the references apart.
Texts Beginnings(const Texts& texts, std::size_t length) {
    // A text shorter than the length is kept whole, since substr from position 0 cannot go out of
    // range.
    Texts beginnings;
    for (const std::string& text : texts) beginnings.push_back(text.substr(0, length));
    return beginnings;
}

}  // namespace

// GoogleTest makes a new fixture object for each test, so changes to the program, the styles or
// the database do not carry over to the next one.
class CitingTest : public ::testing::Test, public Session {
protected:
    // Watson (1), Lowry (2), Adams (3), and the starter-like styles DEFAULT and Lancet
    // beside two CSL styles, none chosen.
    void SetUp() override {
        testing_support::OpenDatabaseWith(program.editing, dir.File("refs.rdx"), {kWatson, kLowry, kAdams});
        // A half-typed new item is planted here so that a test can tell whether a request
        // disturbed what the user is editing.
        program.editing.EditingRecord = testing_support::Tagged("typed, not saved");
        program.editing.IsNewItem = true;
        OpenStyles({"DEFAULT", "Lancet"});
        program.styles.cslFolders = {dir.Path(),
                                     std::filesystem::path(REFDEX_TEST_DATA_DIR) / "csl" / "styles"};
        // Both lookups read cslFolders, so the folders have to be set first.
        program.styles.cslStyles = {csl::FindStyle("ieee", program.styles.cslFolders).style,
                                    csl::FindStyle("apa", program.styles.cslFolders).style};
        // Needs cslStyles filled. The CSL styles then follow DEFAULT and Lancet in the list of
        // names.
        styles::PutCslEntries(program.styles);
        // Clears the choice and the box selection together, so a test that needs a style has to
        // call Choose.
        program.styles.CurrentStyle = styles::kNoStyle;
        program.styles.styleBoxSelection = -1;
        // Emptied last, so that text found in the boxes afterwards was put there by the test's own
        // requests.
        fake.view.boxes.clear();
    }
    void Choose(const std::string& name) {
        auto chosen = shell::ChooseStyle(program.styles, port, name);
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // without the style.
        ASSERT_TRUE(chosen.Ok()) << chosen.message;
    }
    Texts Cite(const std::vector<long>& records, shell::CiteMode mode = shell::CiteMode::Parenthetical) {
        // Citations takes the form as a plain number, hence the cast.
        auto reply = shell::Citations(program.editing, program.styles, records, static_cast<int>(mode));
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(reply.Ok()) << reply.message;
        return reply.value;
    }
    Texts Bibliography(const std::vector<long>& records) {
        auto reply = shell::Bibliography(program.editing, program.styles, records);
        EXPECT_TRUE(reply.Ok()) << reply.message;
        return reply.value;
    }
};

TEST_F(CitingTest, EveryRequestOnTheDatabaseIsRefusedWhenNoneIsOpen) {
    program.editing.database.reset();
    // With a style chosen, the closed database is the one thing left to refuse the requests for.
    Choose("DEFAULT");
    const auto& editing = program.editing;
    const auto& styles = program.styles;
    // The replies carry different value types; reducing each to its error lets them share one
    // list.
    const std::vector<std::function<CitingError()>> requests = {
        [&] { return shell::SearchRecords(editing, "WATSON").error; },
        [&] { return shell::Fingerprint(editing, 1).error; },
        [&] { return shell::Locate(editing, "WATSON JD|1953|").error; },
        [&] { return shell::Citations(editing, styles, {1}, 0).error; },
        [&] { return shell::Format(editing, styles, 1).error; },
        [&] { return shell::Bibliography(editing, styles, {1}).error; },
    };
    for (const auto& request : requests) EXPECT_EQ(request(), CitingError::NoDatabase);
    // This one has no error to give: without a database the path is empty text.
    EXPECT_EQ(shell::DatabasePath(editing), "");
}

TEST_F(CitingTest, RequestsLeaveTheMainWindowAsItWas) {
    Choose("Lancet");
    shell::SearchRecords(program.editing, "a");
    Cite({1, 2});
    Bibliography({3});
    shell::Locate(program.editing, shell::RecordFingerprint(kAdams));
    EXPECT_TRUE(program.editing.IsNewItem);
    EXPECT_EQ(std::strcmp(program.editing.EditingRecord.Authors, "typed, not saved"), 0);
    EXPECT_TRUE(fake.view.boxes.empty());
    EXPECT_EQ(fake.MessageLog(), Texts{});
}

TEST_F(CitingTest, SearchGivesEachMatchWithItsListLineInRecordOrder) {
    // Lower-case terms find capitalised text. "light" comes first in the expression but matches
    // record 3, so the expected order is that of the records, not of the terms.
    auto hits = shell::SearchRecords(program.editing, "light | watson");
    ASSERT_TRUE(hits.Ok());
    ASSERT_EQ(hits.value.size(), 2u);
    EXPECT_EQ(hits.value[0].record, 1);
    EXPECT_EQ(hits.value[0].line, "Watson JD(1953) : Molecular structure of nucleic acids");
    EXPECT_EQ(hits.value[1].record, 3);
    // An expression whose parentheses do not balance matches nothing, as in Find.
    EXPECT_EQ(shell::SearchRecords(program.editing, "(light").value.size(), 0u);
}

TEST_F(CitingTest, SearchStopsAtTheMostHitsItGives) {
    // All records match and there are 20 more than the limit. The last hit carrying the limit as
    // its number shows that the first matches are kept.
    std::vector<record::ReferenceRecord> many(shell::kMostSearchHits + 20, kAdams);
    testing_support::OpenDatabaseWith(program.editing, dir.File("many.rdx"), many);
    auto hits = shell::SearchRecords(program.editing, "adams");
    ASSERT_EQ(hits.value.size(), shell::kMostSearchHits);
    EXPECT_EQ(hits.value.back().record, static_cast<long>(shell::kMostSearchHits));
}

TEST_F(CitingTest, FingerprintsKeepFirstAuthorYearAndTheTitlesStart) {
    struct Case {
        testing_support::RecordFields fields;
        const char* fingerprint;
    };
    // The parts are first author, year and title, parted by "|", and the bars stay when all are
    // empty. Dots become blanks and runs of blanks shrink to one, so "watson  J.D." gives "WATSON
    // J D". "PROTEIN" to "FOLIN" takes 34 characters; "PHENOL" would make it 41. Only a to z are
    // raised, so \xFC stays. The literal is split after \xDC because the b or B that follows would
    // be read as another hex digit.
    const Case cases[] = {
        {{.authors = "Watson JD, Crick FHC", .title = "Molecular structure", .year = "1953"},
         "WATSON JD|1953|MOLECULAR STRUCTURE"},
        // Case and punctuation do not count: an edited record keeps its fingerprint.
        {{.authors = "watson  J.D.", .title = "Molecular structure.", .year = "1953."},
         "WATSON J D|1953|MOLECULAR STRUCTURE"},
        // A long title ends at the last whole word that fits.
        {{.authors = "Lowry OH",
          .title = "Protein measurement with the Folin phenol reagent",
          .year = "1951"},
         "LOWRY OH|1951|PROTEIN MEASUREMENT WITH THE FOLIN"},
        {{.authors = "M\xFCller K",
          .title = "\xDC"
                   "ber Licht"},
         "M\xFCLLER K||\xDC"
         "BER LICHT"},
        {{}, "||"},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::RecordFingerprint(MakeRecord(c.fields)), c.fingerprint);
}

TEST_F(CitingTest, LocateFindsARecordAgainAfterTheRecordsMoved) {
    std::string adams = shell::Fingerprint(program.editing, 3).value;
    // Remove counts from 0, so this deletes Watson, record 1, and Adams moves from record 3 to 2.
    program.editing.database->Remove(0);
    EXPECT_EQ(shell::Fingerprint(program.editing, 2).value, adams);
    auto found = shell::Locate(program.editing, adams);
    ASSERT_TRUE(found.Ok());
    EXPECT_EQ(found.value, 2);
    EXPECT_EQ(shell::Locate(program.editing, shell::RecordFingerprint(kWatson)).error,
              CitingError::NoSuchRecord);
}

TEST_F(CitingTest, RecordsOutsideTheDatabaseAreRefused) {
    Choose("DEFAULT");
    // The numbers just below the first record, a negative one, and one past the last of three.
    for (long record : {0L, -1L, 4L}) {
        EXPECT_EQ(shell::Fingerprint(program.editing, record).error, CitingError::NoSuchRecord);
        EXPECT_EQ(shell::Format(program.editing, program.styles, record).error, CitingError::NoSuchRecord);
        // Record 1 exists, so the request fails as a whole for one bad number, and the message
        // names that number.
        auto cited = shell::Citations(program.editing, program.styles, {1, record}, 0);
        EXPECT_EQ(cited.error, CitingError::NoSuchRecord);
        EXPECT_EQ(cited.message, "There is no record " + std::to_string(record) + " in " +
                                     dir.File("refs.rdx") + ", which holds 3");
    }
}

TEST_F(CitingTest, NothingIsFormattedWithoutAStyleOrInAFormThatIsNone) {
    // The refusal travels in the reply. No message box may open, which the empty log at the end
    // confirms.
    auto uncited = shell::Citations(program.editing, program.styles, {1}, 0);
    EXPECT_EQ(uncited.error, CitingError::NotFormatted);
    EXPECT_EQ(uncited.message, "Please choose a style first!");
    EXPECT_EQ(shell::Bibliography(program.editing, program.styles, {1}).error, CitingError::NotFormatted);
    Choose("DEFAULT");
    // A style is chosen by now, so the unknown form 2 is the only reason left to refuse.
    EXPECT_EQ(shell::Citations(program.editing, program.styles, {1}, 2).error, CitingError::InvalidArgs);
    EXPECT_EQ(fake.MessageLog(), Texts{});
}

TEST_F(CitingTest, AStyleRecordCitesAuthorAndYearInBothForms) {
    // Citations gives one text per number asked for, in that order, so record 1 named twice is
    // cited twice.
    Choose("DEFAULT");
    // The pattern of a new style, "Ae,Y", puts no blank after the comma.
    EXPECT_EQ(Cite({1, 2, 1}),
              (Texts{"(Watson and Crick,1953)", "(Lowryet. al.,1951)", "(Watson and Crick,1953)"}));
    EXPECT_EQ(Cite({3}, shell::CiteMode::Narrative), Texts{"Adams(1990)"});
    // Its references stand in the order of their texts, each once.
    Texts references = Bibliography({1, 3, 2, 3});
    EXPECT_EQ(Beginnings(references, 6), (Texts{"Adams ", "Lowry ", "Watson"}));
    // Format gives a single record the same text as its bibliography entry. Adams, record 3,
    // stands first after sorting.
    EXPECT_EQ(shell::Format(program.editing, program.styles, 3).value, references.at(0));
}

TEST_F(CitingTest, ANumberingCslStyleNumbersInTheOrderOfFirstCitation) {
    Choose("IEEE");
    // Record 3 is cited first and becomes [1], record 1 becomes [2], the repeated 3 keeps [1], and
    // record 2 becomes [3].
    EXPECT_EQ(Cite({3, 1, 3, 2}), (Texts{"[1]", "[2]", "[1]", "[3]"}));
    // The list is numbered in the order it is given, so the records are passed in order of first
    // citation to agree with the numbers above.
    EXPECT_EQ(Beginnings(Bibliography({3, 1, 2}), 12),
              (Texts{"[1] P. Adams", "[2] J. D. Wa", "[3] O. H. Lo"}));
}

TEST_F(CitingTest, AnAuthorDateCslStyleSortsItsReferencesByAuthor) {
    Choose("American Psychological Association 7th edition");
    EXPECT_EQ(Cite({1, 3}), (Texts{"(Watson & Crick, 1953)", "(Adams, 1990)"}));
    EXPECT_EQ(Cite({3}, shell::CiteMode::Narrative), Texts{"Adams (1990)"});
    // Asked for as 1, 2, 3, the references come back as 3, 2, 1, by author.
    EXPECT_EQ(Beginnings(Bibliography({1, 2, 3}), 6), (Texts{"Adams,", "Lowry,", "Watson"}));
}

TEST_F(CitingTest, ChoosingAStyleByNameShowsItInTheBox) {
    EXPECT_EQ(shell::StyleNames(program.styles),
              (Texts{"DEFAULT", "Lancet", "IEEE", "American Psychological Association 7th edition"}));
    EXPECT_EQ(shell::ChosenStyle(program.styles), "");
    Choose("Lancet");
    EXPECT_EQ(shell::ChosenStyle(program.styles), "Lancet");
    // The selection is an index into the box, so the name is looked up there rather than in
    // StyleNames.
    EXPECT_EQ(fake.view.styleBox[fake.view.styleSelection].name, "Lancet");
    Choose("IEEE");
    EXPECT_EQ(shell::ChosenStyle(program.styles), "IEEE");
    // "NEW STYLE" would open the style editor: it is no style to choose from outside.
    for (const char* name : {"NEW STYLE", "Nature", ""})
        EXPECT_EQ(shell::ChooseStyle(program.styles, port, name).error, CitingError::InvalidArgs) << name;
    // The refused names must leave the earlier choice standing, and no dialog may have run for
    // "NEW STYLE".
    EXPECT_EQ(shell::ChosenStyle(program.styles), "IEEE");
    EXPECT_EQ(fake.dialogs.runs, 0);
}

TEST_F(CitingTest, TheDatabasePathIsAbsolute) {
    // Makes the relative name below refer to the test's folder. The working directory belongs to
    // the whole process, not to this test alone.
    std::filesystem::current_path(dir.Path());
    testing_support::OpenDatabaseWith(program.editing, "refs.rdx", {kWatson});
    EXPECT_EQ(shell::DatabasePath(program.editing), dir.File("refs.rdx"));
}
