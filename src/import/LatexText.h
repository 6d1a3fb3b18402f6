#pragma once
// BibTeX values are LaTeX: accents and escapes stand for the characters of the
// records' ANSI text (code page 1252), braces protect case.

#include <string>
#include <string_view>

namespace import {

// `\"{o}`, `{\'e}`, `\"o`, `\aa`, `\ss` to their characters, `\&` `\%` `\$` `\#` `\_` to
// the sign, `--` and `---` to "-", `~` to a blank; other commands are dropped with
// their argument kept (`\textit{X}` gives "X"); braces are removed and runs of
// blanks made one.
std::string LatexToAnsi(std::string_view latex);
// The same into `ansi` (not a view of `latex`), which keeps its room: a caller decoding
// value after value into one string makes no new one for each.
void LatexToAnsiInto(std::string_view latex, std::string& ansi);

}  // namespace import
