/*
 * Keeps the Recent lists in step between lists_, the settings and the desktop. Remember fills them
 * from the settings; after that Note hands the names now open to Put, which acts only when a name
 * differs from the last one noted. Until Remember has supplied settings and desktop, Put just
 * records the name.
 */
#include "shell/RecentFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "record/ReferenceDatabase.h"

namespace shell {

namespace {

// The order must follow RecentList's values, since Index turns a list into the subscript here and
// in lists_ and noted_.
constexpr const char* kKeys[] = {"recent/databases", "recent/projects"};

std::size_t Index(RecentList list) { return static_cast<std::size_t>(list); }

// The menus outlive the working folder of the run that opened the file; a shared
// library's name is no path.
std::string FullName(const std::string& name) {
    if (record::NamesStore(name)) return name;
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(name, error);
    return error ? name : full.lexically_normal().string();
}

}  // namespace

std::vector<std::string> WithFirst(std::vector<std::string> list, const std::string& name) {
    // Removing the name before inserting it moves a known file up: A, B, C with C becomes C, A, B.
    // A ninth name drops the last one.
    std::erase(list, name);
    list.insert(list.begin(), name);
    if (list.size() > kMostRecentFiles) list.resize(kMostRecentFiles);
    return list;
}

void RecentFiles::Remember(platform::Settings& settings, Desktop& desktop) {
    settings_ = &settings;
    desktop_ = &desktop;
    for (RecentList list : {RecentList::Databases, RecentList::Projects}) {
        std::vector<std::string> names =
            settings.Values(kKeys[Index(list)]).value_or(std::vector<std::string>{});
        // Empty strings go before the cut, so they take none of the eight places.
        std::erase(names, std::string());
        if (names.size() > kMostRecentFiles) names.resize(kMostRecentFiles);
        lists_[Index(list)] = names;
        desktop.ShowRecentFiles(list, names);
    }
}

void RecentFiles::Note(const std::string& database, const std::string& project) {
    Put(RecentList::Databases, database);
    Put(RecentList::Projects, project);
}

void RecentFiles::Put(RecentList list, const std::string& name) {
    std::string& noted = noted_[Index(list)];
    if (name == noted) return;
    // Noted even when empty, so a file closed and opened again counts as a change and returns to
    // the top.
    noted = name;
    if (!settings_ || name.empty()) return;
    const std::string full = FullName(name);
    std::vector<std::string>& names = lists_[Index(list)];
    names = WithFirst(std::move(names), full);
    // A list the settings cannot keep still serves this run.
    settings_->SetValues(kKeys[Index(list)], names);
    desktop_->ShowRecentFiles(list, names);
    // The desktop's list holds files only.
    if (!record::NamesStore(full)) desktop_->AddToDesktopRecentFiles(list, full);
}

std::string RecentFiles::Entry(RecentList list, std::size_t index) const {
    const std::vector<std::string>& names = lists_[Index(list)];
    return index < names.size() ? names[index] : std::string();
}

}  // namespace shell
