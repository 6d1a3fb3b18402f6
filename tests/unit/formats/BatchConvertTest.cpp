/*
 * Runs the batch conversion from its first question to its last message, with the answers to the
 * dialogs queued beforehand. The references of a text file are formatted into an output file and
 * stored as records in the open database, or in a scratch database when none is open. The tests
 * then compare the files, the stored authors and the log of messages, and check that a run which
 * is refused leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../styles/StyleFixture.h"
#include "RunProgram.h"
#include "formats/special/BatchConvert.h"
#include "formats/special/ExchangeFormat.h"
#include "record/FixedText.h"

using namespace formats;
using style_testing::MakeStyle;
using testing_support::AuthorsOf;
using testing_support::ReadBytes;

using Names = std::vector<std::string>;

namespace {

// Three references, fields on lines of their own or together; the second stops at an
// upper-case header after its authors.
const char* kBatch =
    "$a.Smith J/\r\n$t.Light/\r\n$j.J Biol Chem/$y.1990/\r\n\r\n"
    "$a.Jones K/$T.Lost/$y.1991/\r\n\r\n"
    "$a.Brown C/$t.Dark/\r\n";

struct BatchFixture : style_testing::StyleFixture {
    void SetUp() override {
        // Authors, a full stop, title, a space and year: the first reference becomes "Smith
        // J.Light 1990".
        UseStyles({MakeStyle({.name = "DEFAULT", .descriptor = "A.T Y"})});
        testing_support::WriteBytes("refs.txt", kBatch);
    }
    // Queues the answers in the order they are asked for: Yes to the question, then the source
    // file. A test that goes on to the output adds that name after this call, since both dialogs
    // draw on the same queue.
    void AnswerUpToTheSource() {
        fake.messages.Answer(platform::Answer::Yes);
        fake.fileNames.Answer("refs.txt");
    }
    void Run() { BatchConvert(editing, state, port); }
};

TEST_F(BatchFixture, ConvertsEveryReferenceIntoTheFileAndTheDatabase) {
    ShowStored(testing_support::MakeRecord({.authors = "Shown"}));
    AnswerUpToTheSource();
    fake.fileNames.Answer("out");
    Run();
    // The name "out" was given the extension .txt. The second reference stops at $T, so its year
    // 1991 is lost along with its title, and just the full stop and the space of the style follow
    // the authors. The third has no year and ends in that space.
    EXPECT_EQ(ReadBytes("out.txt"), "Smith J.Light 1990\r\nJones K. \r\nBrown C.Dark \r\n");
    // The converted references are added after the record already there, in the order of the file.
    EXPECT_EQ(AuthorsOf(dir.File("db.rdx")), (Names{"Shown", "Smith J", "Jones K", "Brown C"}));
    ASSERT_EQ(fake.fileNames.requests.size(), 2u);
    EXPECT_EQ(fake.fileNames.requests[0].mode, platform::FileMode::Open);
    EXPECT_EQ(fake.fileNames.requests[0].initialText, "");
    EXPECT_EQ(fake.fileNames.requests[1].initialText, "*.txt");
    EXPECT_EQ(
        fake.MessageLog(),
        (Names{std::string(kBatchQuestion) + "|Batch Convert",
               "3 references converted, 0 lines skipped, 1 with an unrecognized header|Batch Convert"}));
    // The window shows the last reference converted.
    EXPECT_EQ(editing.CurrentRecord, 3);
    EXPECT_EQ(fake.view.boxes[platform::Box::Authors], "Brown C");
}

// Prose is skipped and counted, references one a line become one record each.
TEST_F(BatchFixture, StoresOnlyTheReferencesOfAFileOfProseAndLines) {
    testing_support::WriteBytes("refs.txt",
                                "Here are the papers:\r\n$a.Smith J/$t.Light/\r\n$a.Jones K/$t.Dark/\r\n"
                                "\r\nBest wishes,\r\nAnn\r\n");
    ShowStored(testing_support::MakeRecord({.authors = "Shown"}));
    AnswerUpToTheSource();
    fake.fileNames.Answer("out");
    Run();
    EXPECT_EQ(AuthorsOf(dir.File("db.rdx")), (Names{"Shown", "Smith J", "Jones K"}));
    EXPECT_EQ(ReadBytes("out.txt"), "Smith J.Light \r\nJones K.Dark \r\n");
    // The three lines skipped are the greeting, "Best wishes," and "Ann"; blank lines are not
    // counted.
    EXPECT_EQ(fake.MessageLog().back(),
              "2 references converted, 3 lines skipped, 0 with an unrecognized header|Batch Convert");
}

TEST_F(BatchFixture, WithoutADatabaseTheScratchDatabaseTakesTheReferences) {
    AnswerUpToTheSource();
    fake.fileNames.Answer("out.txt");
    Run();
    // No record was shown first, so no database is open when the conversion starts.
    EXPECT_EQ(AuthorsOf(dir.File(kScratchDatabase)), (Names{"Smith J", "Jones K", "Brown C"}));
}

// Each case queues answers that end the conversion at a later point than the one before, or nearly
// so, and lists the messages expected up to there.
TEST_F(BatchFixture, EveryRefusalWritesAndStoresNothing) {
    struct Case {
        const char* name;
        std::function<void(BatchFixture&)> arrange;
        Names messages;
    };
    const std::vector<Case> cases = {
        {"No to the question",
         [](BatchFixture& f) { f.fake.messages.Answer(platform::Answer::No); },
         {std::string(kBatchQuestion) + "|Batch Convert"}},
        {"no style chosen",
         [](BatchFixture& f) {
             // The style is looked at after the question but before the source dialog, so no file
             // name needs to be queued.
             f.state.CurrentStyle = styles::kNoStyle;
             f.fake.messages.Answer(platform::Answer::Yes);
         },
         {std::string(kBatchQuestion) + "|Batch Convert", "Please choose a style first!|EXPORT"}},
        {"source dialog cancelled",
         [](BatchFixture& f) {
             f.fake.messages.Answer(platform::Answer::Yes);
             f.fake.fileNames.Cancel();
         },
         {std::string(kBatchQuestion) + "|Batch Convert"}},
        {"no such file",
         [](BatchFixture& f) {
             f.fake.messages.Answer(platform::Answer::Yes);
             f.fake.fileNames.Answer("missing.txt");
         },
         {std::string(kBatchQuestion) + "|Batch Convert", "File Not Found\nmissing.txt|...Sorry"}},
        {"a reference too long",
         [](BatchFixture& f) {
             // The x's alone fill the limit of 4096 characters, and "$t." takes the reference past
             // it. The first reference is short enough, yet it is not converted either: the
             // refusal covers the whole file.
             testing_support::WriteBytes("refs.txt",
                                         "$a.A/\n\n$t." + std::string(kSpecialTextLimit, 'x') + "/\n");
             f.AnswerUpToTheSource();
         },
         {std::string(kBatchQuestion) + "|Batch Convert",
          "Reference 2 is longer than 4096 characters: nothing was converted|Batch Convert"}},
        {"output dialog cancelled",
         [](BatchFixture& f) {
             f.AnswerUpToTheSource();
             f.fake.fileNames.Cancel();
         },
         {std::string(kBatchQuestion) + "|Batch Convert"}},
    };
    for (const Case& c : cases) {
        BatchFixture& f = *this;
        // The cases share one fixture, so the messages and the style of the case before must be
        // cleared, or its kNoStyle would stop the ones that follow.
        f.fake.messages.shown.clear();
        f.state.CurrentStyle = 0;
        c.arrange(f);
        Run();
        EXPECT_EQ(fake.MessageLog(), c.messages) << c.name;
        EXPECT_FALSE(editing.DatabaseOpen()) << c.name;
        // Just the style file and the source may be there: an output file or a database of any
        // name would show up as one more.
        EXPECT_EQ(testing_support::FilesIn(dir.Path()), (Names{"refdexg.sty", "refs.txt"})) << c.name;
        // Puts back the source that the case of the long reference overwrites.
        testing_support::WriteBytes("refs.txt", kBatch);
    }
}

}  // namespace

// A CSL style formats the converted references together: a numbered style numbers them.
TEST_F(BatchFixture, ACslStyleNumbersTheConvertedReferencesInTheirOrder) {
    if (!testing_support::OnPath("pandoc"))
        GTEST_SKIP() << "pandoc is not installed (./build.sh installs it)";
    UseCslStyle("vancouver");
    ShowStored(testing_support::MakeRecord({.authors = "Shown"}));
    AnswerUpToTheSource();
    fake.fileNames.Answer("out");
    Run();
    // Numbering starts at the first converted reference, not at the stored "Shown". What a
    // reference lacks is left out with its punctuation, so the second is just "Jones K."
    EXPECT_EQ(ReadBytes("out.txt"),
              "1. Smith J. Light. J Biol Chem. 1990;\r\n2. Jones K.\r\n3. Brown C. Dark.\r\n");
    EXPECT_EQ(AuthorsOf(dir.File("db.rdx")), (Names{"Shown", "Smith J", "Jones K", "Brown C"}));
    EXPECT_EQ(fake.MessageLog().back(),
              "3 references converted, 0 lines skipped, 1 with an unrecognized header|Batch Convert");
}
