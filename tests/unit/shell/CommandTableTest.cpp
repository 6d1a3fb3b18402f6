#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "Session.h"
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
    for (const auto* row : {&shell::ToolbarTopRow(), &shell::ToolbarBottomRow()})
        for (const shell::ToolbarButton& button : *row) commands.push_back(button.command);
    return commands;
}

}  // namespace

TEST(CommandTable, EveryMenuItemAndButtonHasOneEntry) {
    std::map<Command, int> entries;
    for (const shell::CommandEntry& entry : shell::CommandTable()) ++entries[entry.command];
    for (const auto& [command, count] : entries) EXPECT_EQ(count, 1) << static_cast<int>(command);

    std::vector<Command> commands = MenuAndToolbarCommands();
    EXPECT_EQ(commands.size(), 50u);
    for (Command command : commands) EXPECT_TRUE(entries.count(command)) << static_cast<int>(command);
    for (Command internal :
         {Command::SaveItem, Command::Find, Command::NewItem, Command::PreviousItem, Command::NextItem,
          Command::F3Key, Command::InTextCitation, Command::BatchConversion})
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
        CommandCase{Command::ExportReferenceNote, nullptr, {"message Item must be saved first|Sorry..."}},
        CommandCase{Command::ButtonExport, nullptr, {"message Item must be saved first|Sorry..."}},
        CommandCase{Command::InTextCitation, nullptr, {"message Please choose a style first!|EXPORT"}},
        CommandCase{Command::InTextAuthorYear, ChooseLancetOverASavedRecord, {}},
        CommandCase{Command::InTextAuthorThenYear, ChooseLancetOverASavedRecord, {}},
        CommandCase{Command::ExportToFile, CancelFileDialog, {"save ''"}},
        CommandCase{Command::CloseExportFile, nullptr, {"message No Export File Open!|Sorry..."}},
        CommandCase{Command::EditStyle, nullptr, {"message Must Choose a Style First!|Sorry..."}}));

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

TEST(CommandTable, CommandsOfPartsNotBuiltDoNothing) {
    for (const shell::CommandEntry& entry : shell::CommandTable()) {
        if (shell::Program::Available(entry.command)) continue;
        Session session;
        session.program.Perform(entry.command);
        EXPECT_EQ(session.Trace(), Trace{}) << static_cast<int>(entry.command);
    }
}
