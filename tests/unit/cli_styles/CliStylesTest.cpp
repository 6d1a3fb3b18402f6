#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "RunProgram.h"
#include "TestFiles.h"
#include "core/FixedText.h"
#include "styles/StyleFile.h"

using testing_support::MakeRecord;
using testing_support::ReadBytes;

namespace {

using CliRun = testing_support::ProgramRun;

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
    void WriteReferences() {
        testing_support::WriteDatabase("refs.rdx", {MakeRecord({.authors = "Smith JM, Jones AB, Brown C",
                                                                .title = "Effects of light on growth",
                                                                .journal = "J Biol Chem",
                                                                .year = "1990",
                                                                .volume = "265",
                                                                .issue = "3",
                                                                .pages = "1234-9"}),
                                                    MakeRecord({.authors = "Smith JM",
                                                                .title = "Light and Life",
                                                                .journal = "Textbook of Medicine",
                                                                .year = "1987",
                                                                .editor = "Brown C",
                                                                .publisher = "Wiley",
                                                                .city = "New York"})});
    }
};

}  // namespace

TEST_F(CliFixture, StyleAddAppendsAndStylesListsInFileOrder) {
    EXPECT_EQ(Add({"--name", "Lancet"}), "0\n");
    EXPECT_EQ(Add({"--name", "Cell", "--forms", "4,-1,-5", "--journal-form", "-2", "--et-al-after", "-4"}),
              "1\n");
    EXPECT_EQ(Add({"--name", "Zoölogy"}), "2\n");
    CliRun run = Cli({"styles"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "0\tLancet\n1\tCell\n2\tZoölogy\n");
    EXPECT_EQ(core::FieldText(Stored(2).StyleName), "Zo\xf6logy");  // stored as ANSI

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
    EXPECT_EQ(core::FieldText(s.EtAlText), "et. al.");
    EXPECT_EQ(s.JournalForm, 1);
    EXPECT_EQ(s.YearForm, 1);
    EXPECT_EQ(s.PagesForm, 2);
    EXPECT_EQ(core::FieldText(s.Descriptor), "A.T J Y;V:P");
    EXPECT_EQ(core::FieldText(s.BookDescriptor), "");
    EXPECT_EQ(core::FieldText(s.InTextStyle), "Ae,Y");
    EXPECT_EQ(std::string(testing_support::ReadBytes(styles::kStyleFileName)).size(), 139u);
}

TEST_F(CliFixture, StyleAddRefusesWhatAStyleCannotHold) {
    for (const auto& arguments : {std::vector<std::string>{"style-add", "--name", std::string(41, 'n')},
                                  {"style-add", "--name", "x", "--descriptor", std::string(31, 'd')},
                                  {"style-add", "--name", "x", "--in-text", "Ae, Y and"},
                                  {"style-add", "--name", "x", "--forms", "1,2"},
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
              "Smith JM. Light and Life. In: Brown C, ed. Textbook of Medicine. 1987.\n");
    run = Cli({"format", "refs.rdx", "--style-number", "0", "--record", "2"});
    EXPECT_EQ(run.out, "Smith JM. Light and Life. In: Brown C, ed. Textbook of Medicine. 1987.\n");
}

TEST_F(CliFixture, CiteWritesTheCitationInEitherMode) {
    WriteReferences();
    Add({"--name", "Harvard", "--in-text", "Ae, Y", "--et-al-text", " et al."});
    CliRun run = Cli({"cite", "refs.rdx", "--style", "Harvard", "--mode", "1"});
    EXPECT_EQ(run.out, "(Smith et al., 1990) \n(Smith, 1987) \n");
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

struct StarterCase {
    const char* style;
    const char* journal;
    const char* book;
    const char* bookWithoutEditor;
    const char* cite1;
    const char* cite2;
};

const StarterCase kStarterStyles[] = {
    {"DEFAULT", "Smith JM, Jones AB, Brown C. Effects of light on growth. J Biol Chem 1990;265(3):1234-9.",
     "Smith JM. Light and Life. In: Brown C, ed. Textbook of Medicine. 1987.",
     "Smith JM. Light and Life. 1987.", "(Smith et al., 1990) ", "Smith et al. (1990)"},
    {"Vancouver", "Smith JM, Jones AB, Brown C. Effects of light on growth. J Biol Chem 1990;265(3):1234-9.",
     "Smith JM. Light and Life. Brown C, ed. Textbook of Medicine. New York: Wiley; 1987.",
     "Smith JM. Light and Life. New York: Wiley; 1987.", "(Smith et al., 1990) ", "Smith et al. (1990)"},
    {"Lancet", "Smith JM, Jones AB, Brown C. Effects of light on growth. J Biol Chem 1990; 265: 1234-9.",
     "Smith JM. Light and Life. Brown C, ed. Textbook of Medicine. New York: Wiley, 1987.",
     "Smith JM. Light and Life. New York: Wiley, 1987.", "(Smith et al., 1990) ", "Smith et al. (1990)"},
    {"Nature",
     "Smith, J.M., Jones, A.B. & Brown, C. Effects of light on growth. J Biol Chem 265, 1234-9 (1990).",
     "Smith, J.M. Light and Life. in Textbook of Medicine (ed. Brown C) Wiley, New York (1987).",
     "Smith, J.M. Light and Life. Wiley, New York (1987).", "(Smith et al. 1990) ", "Smith et al. (1990)"},
    {"APA",
     "Smith, J.M., Jones, A.B. & Brown, C. (1990). Effects of light on growth. J Biol Chem, 265(3), 1234-9.",
     "Smith, J.M. (1987). Light and Life. In Brown C (ed.), Textbook of Medicine. Wiley.",
     "Smith, J.M. (1987). Light and Life. Wiley.", "(Smith et al., 1990) ", "Smith et al. (1990)"},
    {"Harvard",
     "Smith, J.M., Jones, A.B. and Brown, C. (1990) Effects of light on growth. J Biol Chem 265(3), 1234-9.",
     "Smith, J.M. (1987) Light and Life. In Brown C, ed. Textbook of Medicine. New York: Wiley.",
     "Smith, J.M. (1987) Light and Life. New York: Wiley.", "(Smith et al. 1990) ", "Smith et al. (1990)"},
};

}  // namespace

TEST_F(CliFixture, TheStarterStylesWriteTypicalReferences) {
    WriteReferences();
    auto withoutEditor = testing_support::ReadDatabase("refs.rdx");
    core::SetField(withoutEditor[1].Editor, " ");
    testing_support::WriteDatabase("noeditor.rdx", {withoutEditor[1]});
    for (const auto& c : kStarterStyles) {
        std::vector<std::string> common{"--style", c.style, "--style-file", REFDEX_STARTER_STYLES};
        auto with = [&](std::vector<std::string> arguments) {
            arguments.insert(arguments.end(), common.begin(), common.end());
            return Cli(arguments).out;
        };
        EXPECT_EQ(with({"format", "refs.rdx"}), std::string(c.journal) + "\n" + c.book + "\n");
        EXPECT_EQ(with({"format", "noeditor.rdx"}), std::string(c.bookWithoutEditor) + "\n");
        EXPECT_EQ(with({"cite", "refs.rdx", "--mode", "1", "--record", "1"}), std::string(c.cite1) + "\n");
        EXPECT_EQ(with({"cite", "refs.rdx", "--mode", "2", "--record", "1"}), std::string(c.cite2) + "\n");
    }
}
