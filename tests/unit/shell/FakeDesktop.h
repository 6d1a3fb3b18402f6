#pragma once
// Records what the program asked of the desktop, one line per request.

#include <string>
#include <vector>

#include "shell/Desktop.h"

namespace fake {

class Desktop : public shell::Desktop {
public:
    void EndProgram(int exitCode) override { events.push_back("end " + std::to_string(exitCode)); }
    void CloseMainWindow() override { events.push_back("close window"); }
    void ShowHelpIndex() override { events.push_back("help index"); }
    void StartNewInstance() override { events.push_back("new instance"); }
    void EditFocused(shell::EditAction action) override {
        static const char* names[] = {"cut", "copy", "paste"};
        events.push_back(std::string("edit ") + names[static_cast<int>(action)]);
    }
    void SetMenuText(shell::Command command, std::string_view text) override {
        events.push_back("menu " + std::to_string(static_cast<int>(command)) + " " + std::string(text));
    }
    void ShowRecentFiles(shell::RecentList list, const std::vector<std::string>& names) override {
        recent[static_cast<int>(list)] = names;
    }
    void AddToDesktopRecentFiles(shell::RecentList list, const std::string& name) override {
        events.push_back(
            std::string(list == shell::RecentList::Databases ? "recent database " : "recent project ") +
            name);
    }
    std::vector<std::string> events;
    // What the Recent menus of the databases and the projects show.
    std::vector<std::string> recent[2];
};

}  // namespace fake
