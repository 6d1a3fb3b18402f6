#pragma once
// The rules every file name the program writes or shows goes through: the default
// extension, the question before a file is replaced, and the main caption.

#include <optional>
#include <string>
#include <string_view>

#include "platform/Port.h"

namespace core {

// Adds the extension to a name that has no "." anywhere in it.
std::string WithDefaultExtension(std::string name, const char* extension = ".rdx");

// Asks for the name of a file to write, as every save-mode dialog of the program
// does: the chosen name gets the default extension, and when that makes it the name
// of an existing file, the user confirms replacing it as the dialog confirms the
// name as typed; No asks for another name. Nothing when the user cancels.
std::optional<std::string> ChooseFileToWrite(platform::Port& port, std::string_view initialText,
                                             const char* extension = ".rdx");

// The main window's caption for an open database: the name whole, as chosen.
std::string MainCaptionFor(const std::string& fileName);

}  // namespace core
