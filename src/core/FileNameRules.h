#pragma once
// The rules every file name the program writes or shows goes through: the default
// extension, the question before a file is replaced, and the main caption.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Port.h"
#include "record/OutputTarget.h"

namespace core {

// What the program makes of the name a file dialog hands back.
enum class ChosenName {
    Take,         // the name will do
    ChooseAgain,  // the user has been told why, or answered No: the dialog goes on
    Pattern,      // "*.txt" and the like: the dialog lists the files it matches
};

// The checks every file dialog of the program applies to the chosen name, whichever
// chooser showed it (the program's own window or the desktop's): a name with a
// wildcard is a pattern, open wants a file that exists, and save refuses a folder
// and asks before a file is replaced.
// A name to open that is not there is also tried with `extension` (".rdx"), when that
// is given and its last part has none.
ChosenName CheckChosenName(platform::FileMode mode, const std::string& name, platform::Messages& messages,
                           std::string_view extension = {});

// The extension a dialog's text of one pattern gives ("*.rdx": ".rdx"); empty for
// several patterns, a name or nothing.
std::string ExtensionOfPattern(std::string_view initialText);

// The name a file is opened by: the name when it is there, else the name with
// `extension` when its last part has none and that file is there, else the name.
std::string NameToOpen(const std::string& name, std::string_view extension);

// Whether the last part of the name holds a wildcard.
bool IsPattern(std::string_view name);

// Adds the extension to a name whose last part has no "." (a folder's may).
std::string WithDefaultExtension(std::string name, std::string_view extension = ".rdx");

// Asks for the name of a file to write, as every save-mode dialog of the program
// does: the chosen name gets the default extension, and when that makes it the name
// of an existing file, the user confirms replacing it as the dialog confirms the
// name as typed; No asks for another name. Nothing when the user cancels. The title,
// when given, is the dialog's.
std::optional<std::string> ChooseFileToWrite(platform::Port& port, std::string_view initialText,
                                             const char* extension = ".rdx", std::string_view title = {});

// Asks for the name of a text output as ChooseFileToWrite does; a name that is one of
// `inputs`, or a database or project by its content, is taken only once the user has
// answered Yes to writing over it (No asks for another name).
std::optional<std::string> ChooseOutputToWrite(platform::Port& port, std::string_view initialText,
                                               const char* extension,
                                               const std::vector<record::NamedInput>& inputs);

// A file's name as a message box shows it: the file system's bytes in ANSI.
std::string ShownName(const std::string& fileName);
// "File Not Found" (or the like) with the name the user gave on a line of its own below it,
// as the message box shows it.
std::string NotFoundText(std::string_view notFound, const std::string& fileName);

// The main window's caption for an open database: the name whole, as chosen.
std::string MainCaptionFor(const std::string& fileName);

}  // namespace core
