#pragma once
// What a file the user hands the program whole (dropped on the main window, named on the
// command line, opened from a file manager) is to it: a database to open, a project to
// open, or a download to import, in which format. The extension decides where it tells;
// a download saved as .txt or .lit, or under any other name, is known by its text.

#include <string>
#include <string_view>

#include "formats/FormatTable.h"

namespace formats {

enum class FileKind { Database, Project, Download, Unknown };

struct KindOfFile {
    FileKind kind = FileKind::Unknown;
    // The format of a download.
    const FileFormat* format = nullptr;
};

// How much of a file its text is judged by.
inline constexpr std::size_t kJudgedBytes = 64 * 1024;

// The format whose records the text begins with, or null: the first line that only one
// format writes decides ("TY  - " RIS, "@article{" BibTeX, "PMID- " or "UI  - " NLM,
// "AN 101." BRS, "TI: " PsycLit), else a line of NLM's tag column.
const FileFormat* FormatOfText(std::string_view text);
// Reads the start of a file that the extension does not place; a file that cannot be read
// is Unknown.
KindOfFile KindOf(const std::string& fileName);

}  // namespace formats
