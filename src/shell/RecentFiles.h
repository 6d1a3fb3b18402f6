#pragma once
// The databases and projects opened lately: remembered in the settings between runs,
// offered in the Recent menus of the File and Project menus, and handed to the desktop's
// own list of recent files.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "shell/Desktop.h"

namespace shell {

inline constexpr std::size_t kMostRecentFiles = 8;

// `list` with `name` first and nowhere else, at most kMostRecentFiles long.
std::vector<std::string> WithFirst(std::vector<std::string> list, const std::string& name);

class RecentFiles {
public:
    // From now on the lists are kept in `settings`; the menus show them at once.
    void Remember(platform::Settings& settings, Desktop& desktop);
    // After a command: the database and project open now (empty: none), when they are
    // not those of the last call, go on top of their lists.
    void Note(const std::string& database, const std::string& project);
    // The file of entry `index` of a Recent menu; empty when there is none.
    std::string Entry(RecentList list, std::size_t index) const;

private:
    void Put(RecentList list, const std::string& name);

    platform::Settings* settings_ = nullptr;
    Desktop* desktop_ = nullptr;
    std::vector<std::string> lists_[2];
    // What the last note saw open, as given.
    std::string noted_[2];
};

}  // namespace shell
