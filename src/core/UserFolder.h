#pragma once
// The folder the desktop program works in when started with --user-folder (as its menu entry
// starts it), and where the command-line tool looks for the style file the working folder
// lacks: Refdexor in the user's documents folder.

#include <string>

namespace core {

// The documents folder the user's user-dirs.dirs names (XDG_DOCUMENTS_DIR, in
// $XDG_CONFIG_HOME, else ~/.config), else ~/Documents; "Refdexor" inside it. Empty
// without a home.
std::string UserFolder();

}  // namespace core
