#pragma once
// The desktop program's command line: the databases to open, the working folder, a
// minimised start, --help and --version. Read before the QApplication exists, so that
// --help and --version answer without a display and without touching any file.

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace gui {

struct StartOptions {
    // Everything after the options, with the bytes the file system uses.
    std::vector<std::string> files;
    // The folder to work in (style file, scratch files, file dialogs); empty: the current one.
    std::string folder;
    // The program's own file dialogs even where the desktop offers its chooser.
    bool ownFileDialogs = false;
    // The main window starts minimised.
    bool minimised = false;
};

// The option of a minimised start, as New Instance starts its copy of the program.
inline constexpr const char* kMinimisedOption = "minimized";

// The options, or the exit code when the command line is answered already (--help,
// --version: printed on stdout, 0; a wrong option: told on stderr, 2).
struct ParsedCommandLine {
    std::optional<StartOptions> options;
    int exitCode = 0;
};
ParsedCommandLine ParseCommandLine(const QStringList& arguments);
QStringList ArgumentList(int argc, char** argv);

// The documents folder's Refdexor (~/Documents/Refdexor, or as the user's folder settings name the
// documents folder): where the desktop entry starts it.
std::string UserFolder();

// Makes `folder` (and its parents) when missing and makes it the current directory;
// false, with the reason on stderr, when that fails.
bool EnterFolder(const std::string& folder);

}  // namespace gui
