#include "core/UserFolder.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace core {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_DOCUMENTS_DIR="$HOME/Dokumente": the value, $HOME at its start made the home folder;
// empty when the file names none.
std::string NamedDocumentsFolder(const std::string& home) {
    std::string config = Environment("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(kKey)) continue;
        std::string value = line.substr(kKey.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.starts_with("$HOME")) value = home + value.substr(5);
        // Only a full path names a folder; "$HOME" alone means the home folder is not the documents'.
        if (!value.starts_with('/') || value == home || value == home + "/") return {};
        return value;
    }
    return {};
}

}  // namespace

std::string UserFolder() {
    const std::string home = Environment("HOME");
    if (home.empty()) return {};
    std::string documents = NamedDocumentsFolder(home);
    if (documents.empty()) documents = home + "/Documents";
    while (documents.size() > 1 && documents.back() == '/') documents.pop_back();
    return documents + "/Refdexor";
}

}  // namespace core
