#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "Session.h"
#include "chrome/Toolbar.h"
#include "core/EditingState.h"
#include "core/GoToDialog.h"
#include "core/SourceDialog.h"
#include "print/PrintReferences.h"
#include "shell/CommandTable.h"
#include "shell/MainMenu.h"

using shell::Command;
using Trace = std::vector<std::string>;

namespace {

void CollectMenuCommands(const std::vector<shell::MenuItem>& items, std::vector<Command>& commands) {
    for (const shell::MenuItem& item : items) {
        if (item.IsPopup())
            CollectMenuCommands(item.items, commands);
        else if (!item.IsSeparator())
            commands.push_back(item.command);
    }
}

std::vector<Command> MenuAndToolbarCommands() {
    std::vector<Command> commands;
    for (const shell::MenuPopup& popup : shell::MainMenu()) CollectMenuCommands(popup.items, commands);
    for (const chrome::ToolbarButton& button : chrome::ToolbarButtons)
        commands.push_back(static_cast<Command>(button.id));
    return commands;
}

}  // namespace

TEST(CommandTable, EveryMenuItemAndButtonHasOneEntry) {
    std::map<Command, int> entries;
    for (const shell::CommandEntry& entry : shell::CommandTable()) ++entries[entry.command];
    for (const auto& [command, count] : entries) EXPECT_EQ(count, 1) << static_cast<int>(command);

    std::vector<Command> commands = MenuAndToolbarCommands();
    EXPECT_EQ(commands.size(), 59u);
    for (Command command : commands) EXPECT_TRUE(entries.count(command)) << static_cast<int>(command);
    for (Command internal : {Command::SaveItem, Command::Find, Command::NewItem, Command::PreviousItem,
                             Command::NextItem, Command::F3Key, Command::InTextCitation})
        EXPECT_TRUE(entries.count(internal)) << static_cast<int>(internal);
}

TEST(CommandTable, CommandsThatPerformAnotherFollowIt) {
    for (const shell::CommandEntry& entry : shell::CommandTable()) {
        if (entry.performs == Command{}) continue;
        EXPECT_EQ(entry.handler, nullptr) << static_cast<int>(entry.command);
        EXPECT_EQ(shell::HandlerFor(entry.command), shell::HandlerFor(entry.performs))
            << static_cast<int>(entry.command);
    }
}

// What each number does, seen from outside: the first things the user sees.
struct CommandCase {
    Command command;
    std::function<void(Session&)> prepare;
    Trace expected;
};
void PrintTo(const CommandCase& c, std::ostream* out) { *out << "command " << static_cast<int>(c.command); }

class CommandReaches : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandReaches, ItsHandler) {
    Session session;
    if (GetParam().prepare) GetParam().prepare(session);
    EXPECT_TRUE(shell::Program::Available(GetParam().command));
    session.program.Perform(GetParam().command);
    EXPECT_EQ(session.Trace(), GetParam().expected);
}

namespace {
void CancelFileDialog(Session& s) { s.fake.fileNames.Cancel(); }
void OpenTwoRecords(Session& s) { s.OpenDatabase(2); }
void AnswerCancel(Session& s) { s.fake.messages.Answer(platform::Answer::Cancel); }
void OpenThreeRecordsAtTheSecond(Session& s) {
    s.OpenDatabase(3);
    s.program.editing.CurrentRecord = 1;
    core::ShowRecord(s.program.editing, s.port);
    s.fake.view.labels.clear();
}
void CancelGoTo(Session& s) {
    s.OpenDatabase(2);
    s.fake.dialogs.Next<core::GoToDialog>([&s](core::GoToDialog&) { s.dialogsRun.push_back("go to"); });
}
void CancelSource(Session& s) {
    s.fake.dialogs.Next<core::SourceDialog>([&s](core::SourceDialog&) { s.dialogsRun.push_back("source"); });
}
void CancelPrint(Session& s) {
    s.OpenDatabase(1);
    s.fake.dialogs.Next<print::PrintDialog>([&s](print::PrintDialog&) { s.dialogsRun.push_back("print"); });
}
void ChooseLancetOverASavedRecord(Session& s) {
    s.OpenDatabase(1);
    s.OpenStyles({"Lancet"});
    s.program.StyleChosen(1);
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Table, CommandReaches,
    ::testing::Values(
        CommandCase{Command::About, [](Session& s) { s.AnswerAbout(); }, {"dialog about"}},
        CommandCase{Command::Help, nullptr, {"help index"}},
        CommandCase{Command::NewInstance, nullptr, {"new instance"}},
        CommandCase{Command::Cut, nullptr, {"edit cut"}}, CommandCase{Command::Copy, nullptr, {"edit copy"}},
        CommandCase{Command::Paste, nullptr, {"edit paste"}},
        CommandCase{Command::SaveItem, CancelFileDialog, {"save ''"}},
        CommandCase{Command::MenuSaveItem, CancelFileDialog, {"save ''"}},
        CommandCase{Command::ButtonSaveReference, CancelFileDialog, {"save ''"}},
        CommandCase{Command::NewItem, OpenTwoRecords, {"labels NEW of 2"}},
        CommandCase{Command::MenuNewItem, OpenTwoRecords, {"labels NEW of 2"}},
        CommandCase{Command::ButtonNewReference, OpenTwoRecords, {"labels NEW of 2"}},
        CommandCase{Command::New, AnswerCancel, {"message Do you want to save ?|File not saved"}},
        CommandCase{Command::Open, CancelFileDialog, {"open '*.rdx'"}},
        CommandCase{Command::ButtonOpen, CancelFileDialog, {"open '*.rdx'"}},
        CommandCase{Command::SaveAs, CancelFileDialog, {"save ''"}},
        CommandCase{Command::ButtonSaveAs, CancelFileDialog, {"save ''"}},
        CommandCase{Command::Append, nullptr, {"message First file must be open!|Sorry..."}},
        CommandCase{Command::DeleteRecord, nullptr, {"message File Must be Open!|Sorry..."}},
        CommandCase{Command::PasteRecord, nullptr, {"message File must be open|Sorry..."}},
        CommandCase{Command::GoTo, nullptr, {"message File must be open|sorry..."}},
        CommandCase{Command::GoTo, CancelGoTo, {"dialog go to"}},
        CommandCase{Command::PreviousItem, OpenThreeRecordsAtTheSecond, {"labels 1 of 3"}},
        CommandCase{Command::ButtonPrevious, OpenThreeRecordsAtTheSecond, {"labels 1 of 3"}},
        CommandCase{Command::NextItem, OpenThreeRecordsAtTheSecond, {"labels 3 of 3"}},
        CommandCase{Command::ButtonNext, OpenThreeRecordsAtTheSecond, {"labels 3 of 3"}},
        CommandCase{Command::ButtonFirst, OpenThreeRecordsAtTheSecond, {"labels 1 of 3"}},
        CommandCase{Command::ButtonLast, OpenThreeRecordsAtTheSecond, {"labels 3 of 3"}},
        CommandCase{Command::ButtonNext, nullptr, {"message File must be open|Sorry..."}},
        CommandCase{Command::ButtonHelp, nullptr, {"menu 404 Button Help On"}},
        CommandCase{Command::ImportNlm, CancelFileDialog, {"open '*.lit;*.txt;*.nbib'"}},
        CommandCase{Command::ImportPsycLit, CancelFileDialog, {"open '*.lit;*.txt;*.nbib'"}},
        CommandCase{Command::ImportBrs, CancelFileDialog, {"open '*.lit;*.txt;*.nbib'"}},
        CommandCase{Command::ImportRis, CancelFileDialog, {"open '*.ris;*.txt;*.nbib'"}},
        CommandCase{Command::ImportBibtex, CancelFileDialog, {"open '*.bib;*.txt;*.nbib'"}},
        CommandCase{Command::Find, nullptr, {"message Sorry, No File Open|ERROR"}},
        CommandCase{Command::MenuFind, nullptr, {"message Sorry, No File Open|ERROR"}},
        CommandCase{Command::ButtonFind, nullptr, {"message Sorry, No File Open|ERROR"}},
        CommandCase{Command::F3Key, nullptr, {"message Sorry, No File Open|ERROR"}},
        CommandCase{Command::ExportReferenceNote, nullptr, {"message Item must be saved first|Sorry..."}},
        CommandCase{Command::ButtonExport, nullptr, {"message Item must be saved first|Sorry..."}},
        CommandCase{Command::InTextCitation, nullptr, {"message Please choose a style first!|EXPORT"}},
        CommandCase{Command::InTextAuthorYear, ChooseLancetOverASavedRecord, {}},
        CommandCase{Command::InTextAuthorThenYear, ChooseLancetOverASavedRecord, {}},
        CommandCase{Command::ExportToFile, CancelFileDialog, {"save ''"}},
        CommandCase{Command::CloseExportFile, nullptr, {"message No Export File Open!|Sorry..."}},
        CommandCase{Command::EditStyle, nullptr, {"message Must Choose a Style First!|Sorry..."}},
        CommandCase{Command::NewProject, CancelFileDialog, {"save '*.pro'"}},
        CommandCase{Command::ButtonNewProject, CancelFileDialog, {"save '*.pro'"}},
        CommandCase{Command::OpenProject, CancelFileDialog, {"open '*.pro'"}},
        CommandCase{Command::ButtonOpenProject, CancelFileDialog, {"open '*.pro'"}},
        CommandCase{Command::SaveProject, nullptr, {"message Project not Open!|??? Sorry..."}},
        CommandCase{Command::CloseProject, nullptr, {"message Project not Open!|??? Sorry..."}},
        CommandCase{Command::ExportProject, nullptr, {"message Project Must be Open!|??? Sorry"}},
        CommandCase{Command::PrintReferences, nullptr, {"message File Must Be Open!|Sorry..."}},
        CommandCase{Command::ButtonPrint, CancelPrint, {"dialog print"}}),
    // A command may have several cases: the number names it, the place in the table tells them apart.
    [](const ::testing::TestParamInfo<CommandCase>& param) {
        return "command" + std::to_string(static_cast<int>(param.param.command)) + "_" +
               std::to_string(param.index);
    });

// The two in-text commands differ only in the form they put on the clipboard.
TEST(CommandTable, InTextCommandsReachTheirForm) {
    Session session;
    session.OpenDatabase(1);
    session.OpenStyles({"Lancet"});
    session.program.StyleChosen(1);
    session.program.Perform(Command::InTextAuthorYear);
    std::string parenthesised = session.fake.clipboard.text;
    session.program.Perform(Command::InTextAuthorThenYear);
    std::string yearInParentheses = session.fake.clipboard.text;
    EXPECT_EQ(session.fake.clipboard.sets, 2);
    EXPECT_EQ(parenthesised.front(), '(');
    EXPECT_NE(parenthesised, yearInParentheses);
}

// Every menu item and button is enabled, and a number from outside the table (another
// program's message, say) reaches no handler.
TEST(CommandTable, EveryCommandHasAHandlerAndANumberOutsideItDoesNothing) {
    for (const shell::CommandEntry& entry : shell::CommandTable())
        EXPECT_TRUE(shell::Program::Available(entry.command)) << static_cast<int>(entry.command);
    constexpr auto kNoCommand = static_cast<Command>(7777);
    ASSERT_EQ(shell::EntryFor(kNoCommand), nullptr);
    Session session;
    session.program.Perform(kNoCommand);
    EXPECT_EQ(session.Trace(), Trace{});
}

TEST(CommandTable, CopyRecordCarriesTheShownRecordToPasteRecord) {
    Session session;
    session.OpenDatabase(2);
    session.program.editing.CurrentRecord = 1;
    core::ShowRecord(session.program.editing, session.port);
    session.program.Perform(Command::CopyRecord);
    session.fake.messages.Answer(platform::Answer::Yes);
    session.program.Perform(Command::PasteRecord);
    EXPECT_EQ(session.fake.MessageLog(), Trace{"Sure you want to paste?|Excuse me..."});
    EXPECT_EQ(testing_support::AuthorsOf(session.dir.File("refs.rdx")).back(), "R1");
}

TEST(CommandTable, TheSourceButtonRunsTheSourceDialog) {
    Session session;
    CancelSource(session);
    session.program.SourceButton();
    EXPECT_EQ(session.Trace(), Trace{"dialog source"});
}

TEST(CommandTable, ButtonHelpShowsEachButtonOnceAndFollowsTheToggle) {
    Session session;
    for (int id : {904, 904, 905}) session.program.ButtonHelpRequest(id);
    session.program.Perform(Command::ButtonHelp);
    session.program.ButtonHelpRequest(904);
    session.program.Perform(Command::ButtonHelp);
    session.program.ButtonHelpRequest(904);
    EXPECT_EQ(
        session.Trace(),
        (Trace{"menu 404 Button Help On", "menu 404 Button Help Off", "popup Button...|Open Refdexor File",
               "popup Button...|Save Refdexor File", "popup Button...|Open Refdexor File"}));
}

// Each import command reads its own format: the worked example of the format becomes
// the shown record of a new database.
TEST(CommandTable, EachImportReadsItsFormat) {
    struct ImportCase {
        Command command;
        const char* download;
        const char* authors;
        const char* journal;
    };
    const std::string data = REFDEX_TEST_DATA_DIR "/import/";
    for (const ImportCase& c :
         {ImportCase{Command::ImportNlm, "nlm-worked-example/download.nlm", "Smith J, Jones KL",
                     "J Biol Chem"},
          ImportCase{Command::ImportPsycLit, "psyclit-worked-example/download.psyclit", "Smith JA, Jones K",
                     "Journal-of-Abnormal-Psychology"},
          ImportCase{Command::ImportBrs, "brs-worked-example/download.brs", "Smith J, Jones KL",
                     "J BIOL CHEM"},
          ImportCase{Command::ImportRis, "ris-cr-lines/download.ris", "Kim Y", "Nat Med"},
          ImportCase{Command::ImportBibtex, "bibtex-rules/download.bib", "M\xFCller HJ, von Hippel E",
                     "J Things"}}) {
        SCOPED_TRACE(c.download);
        Session session;
        session.fake.fileNames.Answer(data + c.download);
        session.fake.fileNames.Answer(session.dir.File("imported.rdx"));
        session.program.Perform(c.command);
        EXPECT_EQ(session.fake.view.Box(platform::Box::Authors), c.authors);
        EXPECT_TRUE(session.fake.view.Box(platform::Box::Source).starts_with(c.journal))
            << session.fake.view.Box(platform::Box::Source);
        EXPECT_EQ(session.fake.cursor.events.back(), "arrow");
    }
}

// The README names every item the main window's menus have, as the user reads them.
TEST(MainMenu, TheReadmeNamesEveryItem) {
    std::ifstream in(std::string(REFDEX_SOURCE_DIR) + "/README.md");
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(readme.empty());
    std::vector<const shell::MenuItem*> items;
    std::function<void(const std::vector<shell::MenuItem>&)> collect = [&](const auto& list) {
        for (const shell::MenuItem& item : list) {
            if (item.IsSeparator()) continue;
            items.push_back(&item);
            collect(item.items);
        }
    };
    for (const shell::MenuPopup& popup : shell::MainMenu()) collect(popup.items);
    for (const shell::MenuItem* item : items) {
        std::string text(item->text);
        std::erase(text, '&');
        EXPECT_NE(readme.find(text), std::string::npos) << text;
    }
}
