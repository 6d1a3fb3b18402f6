// Every command that leaves the item in the window asks first when the window holds
// something unsaved, and only then: Yes saves, No drops, Cancel stays.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Session.h"
#include "core/EditingCommands.h"
#include "core/GoToDialog.h"
#include "record/FixedText.h"
#include "search/Find.h"

using platform::Answer;
using platform::Box;
using shell::Command;
using Lines = std::vector<std::string>;

namespace {

// A plain struct rather than a fixture, because the tests below build a new one for each case of
// their loops.
struct Window : Session {
    // Three records R0 to R2 (authors only) with R1 in the window, the list window
    // open beside it.
    Window() {
        OpenDatabase(3);
        program.Perform(Command::RefdexView);
        // Records count from 0, so this is R1, the middle one, with a neighbour on either side for
        // Next and Previous to go to. Setting the number does not fill the window, so ShowRecord
        // has to follow.
        program.editing.CurrentRecord = 1;
        core::ShowRecord(program.editing, port);
    }
    std::string Db() const { return dir.File("refs.rdx"); }
    // Read back from the file and not from the window, so an edit shows up here only once it is
    // saved.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& record : testing_support::ReadDatabase(Db()))
            titles.emplace_back(record::FieldText(record.Title));
        return titles;
    }
    // Authors and title as they stand in the window. Comparing it before and after a command shows
    // whether the user's text survived.
    std::string Typed() { return fake.view.Box(Box::Authors) + "|" + fake.view.Box(Box::Title); }
};

// What the user has in hand when the command comes.
enum class InHand { EditedRecord, TypedNewItem, UntouchedRecord, EmptyNewItem };

// Brings the window into one of the four states by writing to the view's boxes directly, as typing
// would, without saving anything.
void Prepare(Window& t, InHand inHand) {
    switch (inHand) {
        case InHand::EditedRecord:
            // The records have authors only, so the title is empty and becomes " EDITED" with its
            // leading blank, which is the text expected in the file later.
            t.fake.view.boxes[Box::Title] += " EDITED";
            break;
        case InHand::TypedNewItem:
            t.program.Perform(Command::NewItem);
            t.fake.view.boxes[Box::Authors] = "Typed";
            break;
        case InHand::UntouchedRecord:
            break;
        case InHand::EmptyNewItem:
            t.program.Perform(Command::NewItem);
            break;
    }
}

struct CommandCase {
    const char* name;
    // Runs the command; true when it left the item (saved or dropped it, or closed).
    std::function<bool(Window&)> run;
    // "TEXT|CAPTION" of its question about a new item; a changed record is asked about
    // with kSaveChangesText under the same caption.
    std::string newItemQuestion;
};

// Whether saved or dropped, the old item no longer counts as unsaved once the command has gone on,
// while after Cancel it still does. This tells something only if there was unsaved work to begin
// with.
bool LeftTheItem(Window& t) { return !core::HasUnsavedChanges(t.program.editing, t.port.view); }

bool Perform(Window& t, Command command) {
    t.program.Perform(command);
    return LeftTheItem(t);
}

const std::string kItemNotSaved = "Do you want to save?|Item not saved...";

const CommandCase kCommands[] = {
    {"Next", [](auto& t) { return Perform(t, Command::NextItem); }, kItemNotSaved},
    {"Previous", [](auto& t) { return Perform(t, Command::ButtonPrevious); }, kItemNotSaved},
    {"First", [](auto& t) { return Perform(t, Command::ButtonFirst); }, kItemNotSaved},
    {"Last", [](auto& t) { return Perform(t, Command::ButtonLast); }, kItemNotSaved},
    {"Go To",
     [](auto& t) {
         // The handler is queued first because the command opens the dialog while it runs. The
         // word template is needed since the type of t is deduced, which makes Next a dependent
         // name.
         t.fake.dialogs.template Next<core::GoToDialog>([](core::GoToDialog& d) { d.ItemNumber("1"); });
         return Perform(t, Command::GoTo);
     },
     kItemNotSaved},
    {"Find's hit",
     [](auto& t) {
         t.fake.dialogs.template Next<search::FindDialog>([](search::FindDialog& d) { d.Find({"R0"}); });
         return Perform(t, Command::Find);
     },
     kItemNotSaved},
    {"New Item", [](auto& t) { return Perform(t, Command::NewItem); }, kItemNotSaved},
    {"line of the list window",
     [](auto& t) {
         t.program.ListLineSelected(0);
         return LeftTheItem(t);
     },
     kItemNotSaved},
    {"Open",
     [](auto& t) {
         // Opens the same database again, so the checks on the file's content hold for this
         // command as for the others.
         t.fake.fileNames.Answer(t.Db());
         return Perform(t, Command::Open);
     },
     "Do you want to save ?|File not saved"},
    {"Close", [](auto& t) { return t.program.CloseRequested(); }, "Do you want to save?|File has Changed"},
    {"Exit",
     [](auto& t) {
         t.program.Perform(Command::Exit);
         // Performing Exit returns nothing, so the desktop's events tell whether the window was
         // closed. After Cancel there are none.
         return t.desktop.events == Lines{"close window"};
     },
     "Do you want to save?|File has Changed"},
};

// Keeps the bar, so "Do you want to save?|Item not saved..." gives "|Item not saved...", ready to
// be put after another text. The question must contain a bar, or substr throws.
std::string CaptionOf(const std::string& question) { return question.substr(question.find('|')); }

}  // namespace

// Runs each command with an edited record and with a typed new item, and each of these with all
// three answers. That makes 11 times 2 times 3, or 66 windows.
TEST(SaveQuestion, EachCommandAsksAboutUnsavedWorkAndDoesWhatTheAnswerSays) {
    struct AnswerCase {
        Answer answer;
        bool leaves;
        // What the database holds afterwards for an edited R1 and for a typed new item.
        Lines titlesAfterEdit;
        Lines authorsAfterNewItem;
    };
    const AnswerCase answers[] = {
        {Answer::Yes, true, {"", " EDITED", ""}, {"R0", "R1", "R2", "Typed"}},
        {Answer::No, true, {"", "", ""}, {"R0", "R1", "R2"}},
        {Answer::Cancel, false, {"", "", ""}, {"R0", "R1", "R2"}},
    };
    for (const CommandCase& command : kCommands) {
        for (InHand inHand : {InHand::EditedRecord, InHand::TypedNewItem}) {
            for (const AnswerCase& a : answers) {
                // A new window and database for each combination, since a Yes changes the file
                // that the next case compares.
                Window t;
                Prepare(t, inHand);
                // Taken after Prepare and before the command, to be what Cancel has to leave in
                // place.
                std::string typed = t.Typed();
                // Drops what was shown during the setup, so that the first message in the log is
                // the command's question.
                t.fake.messages.shown.clear();
                t.fake.messages.Answer(a.answer);
                bool leaves = command.run(t);

                bool edited = inHand == InHand::EditedRecord;
                SCOPED_TRACE(std::string(command.name) + (edited ? ", edited record, " : ", new item, ") +
                             std::to_string(static_cast<int>(a.answer)));
                // An edited record is asked about with a text of its own, but under the caption
                // the command uses for a new item.
                std::string question = edited ? core::kSaveChangesText + CaptionOf(command.newItemQuestion)
                                              : command.newItemQuestion;
                // An assertion that stops the test, because taking the front of an empty log would
                // be undefined.
                ASSERT_FALSE(t.fake.MessageLog().empty());
                EXPECT_EQ(t.fake.MessageLog().front(), question);
                EXPECT_EQ(leaves, a.leaves);
                // Checked after Cancel alone, since after Yes or No the window has moved on to
                // something else.
                if (!a.leaves) {
                    EXPECT_EQ(t.Typed(), typed);
                }
                // An edit shows in the titles and a new item in the authors, so each case looks at
                // the field that would change.
                if (edited) {
                    EXPECT_EQ(t.Titles(), a.titlesAfterEdit);
                } else {
                    EXPECT_EQ(testing_support::AuthorsOf(t.Db()), a.authorsAfterNewItem);
                }
            }
        }
    }
}

TEST(SaveQuestion, NothingIsAskedWhenNothingChanged) {
    for (const CommandCase& command : kCommands) {
        for (InHand inHand : {InHand::UntouchedRecord, InHand::EmptyNewItem}) {
            Window t;
            Prepare(t, inHand);
            // The result is not used: with nothing unsaved, LeftTheItem is true whatever the
            // command did.
            command.run(t);
            EXPECT_EQ(t.fake.MessageLog(), Lines{})
                << command.name
                << (inHand == InHand::UntouchedRecord ? ", untouched record" : ", empty new item");
            // The empty new item must not be stored as a blank record when the command leaves it.
            EXPECT_EQ(testing_support::AuthorsOf(t.Db()), (Lines{"R0", "R1", "R2"})) << command.name;
        }
    }
}

// The Source dialog changes the record in the window, not the file: leaving it asks too.
TEST(SaveQuestion, ASourceChangedInTheSourceDialogCountsAsUnsaved) {
    Window t;
    // Changes the record held for editing and none of the boxes, so the question must come from
    // comparing more than the text in the window.
    record::SetField(t.program.editing.EditingRecord.Year, "1999");
    t.fake.messages.Answer(Answer::Yes);
    t.program.Perform(Command::NextItem);
    EXPECT_EQ(t.fake.MessageLog().front(), std::string(core::kSaveChangesText) + "|Item not saved...");
    // Record 1 is R1, the one that was in the window when the year changed.
    EXPECT_EQ(record::FieldText(testing_support::ReadDatabase(t.Db())[1].Year), "1999");
    // Saving does not end the command: after the Yes it still goes on to the next record.
    EXPECT_EQ(t.fake.view.Box(Box::Authors), "R2");
}

// An import and Batch Convert end by showing a record of theirs: an edit in the window
// is asked about before anything is read, and Cancel leaves the file and the window alone.
TEST(SaveQuestion, ImportsAskBeforeTheirRecordReplacesTheEditedOne) {
    struct ImportCase {
        const char* name;
        // Answers what the command asks before the save question, runs it, then answers
        // what it asks after it.
        std::function<void(Window&, Answer)> run;
        // The three stored records, then those the command brings in. The edited R1 keeps its
        // author, as the edit touched the title alone.
        Lines authorsAfterYes;
        const char* questionCaption;
    };
    // The macro is a string literal, which the compiler joins with the path that follows it.
    const std::string download = REFDEX_TEST_DATA_DIR "/import/nlm-worked-example/download.nlm";
    const ImportCase cases[] = {
        {"Import NLM",
         [&](Window& t, Answer answer) {
             t.fake.messages.Answer(answer);
             t.fake.fileNames.Answer(download);
             t.program.Perform(Command::ImportNlm);
         },
         {"R0", "R1", "R2", "Smith J, Jones KL", "Brown A"},
         "|Item not saved..."},
        {"Batch Convert",
         [](Window& t, Answer answer) {
             t.OpenStyles({"DEFAULT"});
             testing_support::WriteBytes(t.dir.File("refs.txt"), "$a.Sent A/$t.Sent/\r\n");
             // Two message answers in the order they are used: this Yes is for the question the
             // command asks first, the next is the case's answer to the save question.
             t.fake.messages.Answer(Answer::Yes);
             t.fake.messages.Answer(answer);
             t.fake.fileNames.Answer(t.dir.File("refs.txt"));
             // The second file name is for the converted output, the first for the text to read.
             t.fake.fileNames.Answer(t.dir.File("out.txt"));
             t.program.Perform(Command::BatchConversion);
         },
         {"R0", "R1", "R2", "Sent A"},
         "|Item not saved..."},
    };
    for (const ImportCase& c : cases) {
        for (Answer answer : {Answer::Yes, Answer::Cancel}) {
            SCOPED_TRACE(std::string(c.name) + (answer == Answer::Yes ? ", Yes" : ", Cancel"));
            Window t;
            Prepare(t, InHand::EditedRecord);
            std::string typed = t.Typed();
            t.fake.messages.shown.clear();
            c.run(t, answer);
            Lines log = t.fake.MessageLog();
            // Looked for anywhere in the log, because Batch Convert asks something else before it.
            EXPECT_NE(
                std::find(log.begin(), log.end(), core::kSaveChangesText + std::string(c.questionCaption)),
                log.end());
            if (answer == Answer::Yes) {
                // The edit is saved as well as the import, so neither takes the place of the
                // other.
                EXPECT_EQ(t.Titles()[1], " EDITED");
                EXPECT_EQ(testing_support::AuthorsOf(t.Db()), c.authorsAfterYes);
            } else {
                EXPECT_EQ(t.Titles(), (Lines{"", "", ""}));
                // Cancel at this point stops the whole command, so none of the new references has
                // reached the file.
                EXPECT_EQ(testing_support::AuthorsOf(t.Db()), (Lines{"R0", "R1", "R2"}));
                EXPECT_EQ(t.Typed(), typed);
            }
        }
    }
}
