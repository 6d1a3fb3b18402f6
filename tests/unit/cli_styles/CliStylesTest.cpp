#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "../styles/StyleFixture.h"
#include "RunProgram.h"
#include "TestFiles.h"
#include "record/FixedText.h"
#include "record/ReferenceRecord.h"
#include "styles/StyleFile.h"

using style_testing::JournalExample;
using testing_support::MakeRecord;
using testing_support::ReadBytes;

namespace {

using CliRun = testing_support::ProgramRun;

// Beside the journal article with every field (JournalExample), a chapter in a book
// with editors and a whole book. The whole book holds its title both as title and
// as "Journal or Book", as a user types it into the main window and the Source dialog.
record::ReferenceRecord Chapter() {
    return MakeRecord({.authors = "Smith JM, Jones AB",
                       .title = "Light and life",
                       .journal = "Textbook of medicine",
                       .year = "1987",
                       .pages = "93-113",
                       .editor = "Brown C, White D",
                       .publisher = "Wiley",
                       .city = "New York"});
}
record::ReferenceRecord WholeBook() {
    return MakeRecord({.authors = "Murray PR, Rosenthal KS",
                       .title = "Medical microbiology",
                       .journal = "Medical microbiology",
                       .year = "2002",
                       .editor = " ",
                       .publisher = "Mosby",
                       .city = "St. Louis"});
}

struct CliFixture : ::testing::Test {
    testing_support::TempDir dir{true};

    CliRun Cli(const std::vector<std::string>& arguments) {
        return testing_support::RunProgram(REFDEXOR_CLI, arguments, dir.Path().string());
    }
    // The printed number of the appended style.
    std::string Add(std::initializer_list<std::string> arguments) {
        std::vector<std::string> all{"style-add"};
        all.insert(all.end(), arguments);
        CliRun run = Cli(all);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }
    styles::StyleRecord Stored(int number) {
        styles::StyleFile file;
        EXPECT_TRUE(file.Open(styles::kStyleFileName));
        return file.ReadStyle(number);
    }
    void WriteReferences() { testing_support::WriteDatabase("refs.rdx", {JournalExample(), Chapter()}); }
};

}  // namespace

// The desktop program started from its menu keeps its style file in the user folder; the tool
// finds it there when the working folder has none, and the working folder's comes first.
TEST_F(CliFixture, TheUserFoldersStyleFileServesWhereTheWorkingFolderHasNone) {
    const std::string home = dir.File("home");
    const std::string previous = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    std::filesystem::create_directories(home + "/Documents/Refdexor");
    std::filesystem::create_directory("work");
    CliRun add = testing_support::RunProgram(
        REFDEXOR_CLI,
        {"style-add", "--style-file", home + "/Documents/Refdexor/refdexg.sty", "--name", "Lancet"},
        dir.Path().string());
    ASSERT_EQ(add.status, 0) << add.err;
    CliRun fromUser = testing_support::RunProgram(REFDEXOR_CLI, {"styles"}, dir.File("work"));
    CliRun own = Cli({"style-add", "--style-file", "refdexg.sty", "--name", "Cell"});
    CliRun fromHere = Cli({"styles"});
    setenv("HOME", previous.c_str(), 1);
    EXPECT_EQ(fromUser.out, "0\tLancet\n") << fromUser.err;
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(fromHere.out, "0\tCell\n");
}

TEST_F(CliFixture, StyleAddAppendsAndStylesListsInFileOrder) {
    EXPECT_EQ(Add({"--name", "Lancet"}), "0\n");
    EXPECT_EQ(Add({"--name", "Cell", "--forms", "4,-1,-5", "--journal-form", "-2", "--et-al-after", "-4"}),
              "1\n");
    EXPECT_EQ(Add({"--name", "Zoölogy"}), "2\n");
    CliRun run = Cli({"styles"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "0\tLancet\n1\tCell\n2\tZoölogy\n");
    EXPECT_EQ(record::FieldText(Stored(2).StyleName), "Zo\xf6logy");  // stored as ANSI

    styles::StyleRecord cell = Stored(1);
    EXPECT_EQ(cell.FirstAuthorForm, 4);
    EXPECT_EQ(cell.MiddleAuthorForm, -1);
    EXPECT_EQ(cell.LastAuthorForm, -5);
    EXPECT_EQ(cell.JournalForm, -2);
    EXPECT_EQ(cell.EtAlAfter, -4);
}

TEST_F(CliFixture, OmittedValuesAreThoseOfANewStyle) {
    Add({"--name", "Plain"});
    styles::StyleRecord s = Stored(0);
    EXPECT_EQ(s.FirstAuthorForm, 1);
    EXPECT_EQ(s.MiddleAuthorForm, 1);
    EXPECT_EQ(s.LastAuthorForm, 1);
    EXPECT_EQ(s.EtAlAfter, 3);
    EXPECT_EQ(s.EtAlIfMoreThan, 3);
    EXPECT_EQ(record::FieldText(s.EtAlText), "et. al.");
    EXPECT_EQ(s.JournalForm, 1);
    EXPECT_EQ(s.YearForm, 1);
    EXPECT_EQ(s.PagesForm, 2);
    EXPECT_EQ(record::FieldText(s.Descriptor), "A.T J Y;V:P");
    EXPECT_EQ(record::FieldText(s.BookDescriptor), "");
    EXPECT_EQ(record::FieldText(s.InTextStyle), "Ae,Y");
    EXPECT_EQ(std::string(testing_support::ReadBytes(styles::kStyleFileName)).size(), 139u);
}

TEST_F(CliFixture, StyleAddRefusesWhatAStyleCannotHold) {
    for (const auto& arguments : {std::vector<std::string>{"style-add", "--name", std::string(41, 'n')},
                                  {"style-add", "--name", "x", "--descriptor", std::string(31, 'd')},
                                  {"style-add", "--name", "x", "--in-text", "Ae, Y and"},
                                  {"style-add", "--name", "x", "--forms", "1,2"},
                                  {"style-add", "--name", "x", "--forms", "-2,-4,-6"},
                                  {"style-add", "--name", "x", "--forms", "1,7,1"},
                                  {"style-add", "--name", "x", "--forms", "1,1,0"},
                                  {"style-add", "--name", "x", "--year-form", "40000"},
                                  {"style-add", "--name", "x", "--pages-form", "two"}}) {
        CliRun run = Cli(arguments);
        EXPECT_EQ(run.status, 2) << arguments[3];
        EXPECT_NE(run.err, "");
    }
    CliRun list = Cli({"styles"});
    EXPECT_EQ(list.status, 2);  // nothing was created
}

TEST_F(CliFixture, FormatWritesEveryRecordOrOne) {
    WriteReferences();
    Add({"--name", "Vancouver", "--forms", "1,1,1", "--descriptor", "A. T. J Y;V(I):P.", "--book-descriptor",
         "A. T. @E'In: 'E, ed.@ J. Y."});
    CliRun run = Cli({"format", "refs.rdx", "--style", "Vancouver"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Smith JM, Jones AB, Brown C. Effects of light on growth. J Biol Chem 1990;265(3):1234-9.\n"
              "Smith JM, Jones AB. Light and life. In: Brown C, White D, ed. Textbook of medicine. 1987.\n");
    run = Cli({"format", "refs.rdx", "--style-number", "0", "--record", "2"});
    EXPECT_EQ(run.out,
              "Smith JM, Jones AB. Light and life. In: Brown C, White D, ed. Textbook of medicine. 1987.\n");
}

TEST_F(CliFixture, CiteWritesTheCitationInEitherMode) {
    WriteReferences();
    Add({"--name", "Harvard", "--in-text", "Ae, Y", "--et-al-text", " et al."});
    CliRun run = Cli({"cite", "refs.rdx", "--style", "Harvard", "--mode", "1"});
    EXPECT_EQ(run.out, "(Smith et al., 1990) \n(Smith and Jones, 1987) \n");
    run = Cli({"cite", "refs.rdx", "--style", "Harvard", "--mode", "2", "--record", "1"});
    EXPECT_EQ(run.out, "Smith et al. (1990)\n");
}

TEST_F(CliFixture, CiteRefusesAStyleWithoutOrWithABrokenInTextStyle) {
    WriteReferences();
    Add({"--name", "None", "--in-text", ""});
    Add({"--name", "Broken", "--in-text", "eA"});
    CliRun run = Cli({"cite", "refs.rdx", "--style", "None", "--mode", "1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "refdexor-cli: This Journal does not support this style\n");
    run = Cli({"cite", "refs.rdx", "--style", "Broken", "--mode", "2"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "refdexor-cli: Error in In Text Style\n");
    EXPECT_EQ(run.out, "");
}

TEST_F(CliFixture, FormattingVerbsReportWhatTheyCannotFind) {
    WriteReferences();
    Add({"--name", "Lancet"});
    for (const auto& arguments : {std::vector<std::string>{"format", "refs.rdx", "--style", "lancet"},
                                  {"format", "refs.rdx", "--style-number", "1"},
                                  {"format", "refs.rdx"},
                                  {"format", "refs.rdx", "--style", "Lancet", "--record", "3"},
                                  {"format", "missing.rdx", "--style", "Lancet"},
                                  {"format", "refs.rdx", "--style", "Lancet", "--style-file", "missing.sty"},
                                  {"cite", "refs.rdx", "--style", "Lancet", "--mode", "3"}}) {
        CliRun run = Cli(arguments);
        EXPECT_EQ(run.status, 2) << arguments[2];
        EXPECT_EQ(run.out, "");
    }
}

namespace {

// What each starter style writes for JournalExample(), Chapter() and WholeBook(), one
// line each, written from the style's published convention as far as a descriptor of 30
// characters can hold it; and the article's two in-text citations. A whole book is
// written from its title: one imported from RIS or BibTeX, which leaves "Journal or
// Book" empty, gives the same line.
struct StarterCase {
    const char* style;
    const char* article;
    const char* chapter;
    const char* wholeBook;
    const char* cite1;
    const char* cite2;
};

const StarterCase kStarterStyles[] = {
    {"DEFAULT", "Smith JM, Jones AB, Brown C. Effects of light on growth. J Biol Chem 1990;265(3):1234-9.",
     "Smith JM, Jones AB. Light and life. Brown C, White D, eds. Textbook of medicine. New York: Wiley, "
     "1987.",
     "Murray PR, Rosenthal KS. Medical microbiology. St. Louis: Mosby, 2002.", "(Smith et al., 1990) ",
     "Smith et al. (1990)"},
    {"Vancouver", "Smith JM, Jones AB, Brown C. Effects of light on growth. J Biol Chem. 1990;265(3):1234-9.",
     "Smith JM, Jones AB. Light and life. Brown C, White D, eds. Textbook of medicine. New York: Wiley; "
     "1987.",
     "Murray PR, Rosenthal KS. Medical microbiology. St. Louis: Mosby; 2002.", "(Smith et al., 1990) ",
     "Smith et al. (1990)"},
    {"Lancet", "Smith JM, Jones AB, Brown C. Effects of light on growth. J Biol Chem 1990; 265: 1234-9.",
     "Smith JM, Jones AB. Light and life. Brown C, White D, eds. Textbook of medicine. New York: Wiley, "
     "1987.",
     "Murray PR, Rosenthal KS. Medical microbiology. St. Louis: Mosby, 2002.", "(Smith et al., 1990) ",
     "Smith et al. (1990)"},
    {"Nature",
     "Smith, J.M., Jones, A.B. & Brown, C. Effects of light on growth. J Biol Chem 265, 1234-9 (1990).",
     "Smith, J.M. & Jones, A.B. Light and life. in Textbook of medicine (eds Brown C, White D) 93-113 "
     "(Wiley, 1987).",
     "Murray, P.R. & Rosenthal, K.S. Medical microbiology (Mosby, 2002).", "(Smith et al. 1990) ",
     "Smith et al. (1990)"},
    {"APA",
     "Smith, J.M., Jones, A.B. & Brown, C. (1990). Effects of light on growth. J Biol Chem, 265(3), 1234-9.",
     "Smith, J.M. & Jones, A.B. (1987). Light and life. In Brown C, White D, Textbook of medicine (93-113). "
     "Wiley.",
     "Murray, P.R. & Rosenthal, K.S. (2002). Medical microbiology. Mosby.", "(Smith et al., 1990) ",
     "Smith et al. (1990)"},
    {"Harvard",
     "Smith, J.M., Jones, A.B. and Brown, C. (1990) Effects of light on growth. J Biol Chem, 265(3), pp. "
     "1234-9.",
     "Smith, J.M. and Jones, A.B. (1987) Light and life, in Brown C, White D (eds) Textbook of medicine. "
     "New York: Wiley.",
     "Murray, P.R. and Rosenthal, K.S. (2002) Medical microbiology. St. Louis: Mosby.",
     "(Smith et al. 1990) ", "Smith et al. (1990)"},
};

}  // namespace

TEST_F(CliFixture, TheStarterStylesWriteArticlesChaptersAndWholeBooks) {
    record::ReferenceRecord imported = WholeBook();
    record::SetJournal(imported, "");
    testing_support::WriteDatabase("kinds.rdx", {JournalExample(), Chapter(), WholeBook(), imported});
    for (const auto& c : kStarterStyles) {
        std::vector<std::string> common{"--style", c.style, "--style-file", REFDEX_STARTER_STYLES};
        auto with = [&](std::vector<std::string> arguments) {
            arguments.insert(arguments.end(), common.begin(), common.end());
            return Cli(arguments).out;
        };
        EXPECT_EQ(with({"format", "kinds.rdx"}),
                  std::string(c.article) + "\n" + c.chapter + "\n" + c.wholeBook + "\n" + c.wholeBook + "\n");
        EXPECT_EQ(with({"cite", "kinds.rdx", "--mode", "1", "--record", "1"}), std::string(c.cite1) + "\n");
        EXPECT_EQ(with({"cite", "kinds.rdx", "--mode", "2", "--record", "1"}), std::string(c.cite2) + "\n");
    }
}
