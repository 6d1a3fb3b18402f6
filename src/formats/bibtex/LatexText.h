#pragma once
// BibTeX values are LaTeX: accents and escapes stand for the characters of the
// records' ANSI text (code page 1252), braces protect case.

#include <span>
#include <string>
#include <string_view>

namespace formats {

// `\"{o}`, `{\'e}`, `\v{S}`, `\aa`, `\ss` to their characters (an accent cp1252 has no letter
// for, `\={a}`, `\H{o}`, leaves the letter bare), Greek and the signs of math and text
// (`$\beta$`, `\(\mathrm{\mu}\)`, `\pm`) to what the same character in UTF-8 becomes,
// `\&` `\%` `\$` `\#` `\_` to the sign, `--` and `---` to "-", `~` to a blank; other
// commands are dropped with their argument kept (`\textit{X}` gives "X"); braces and
// the signs around math are removed and runs of blanks made one.
std::string LatexToAnsi(std::string_view latex);
// The same into `ansi` (not a view of `latex`), which keeps its room: a caller decoding
// value after value into one string makes no new one for each.
void LatexToAnsiInto(std::string_view latex, std::string& ansi);

// A letter or sign LaTeX names (`\beta`, `\pm`): the character it stands for and that
// character's ANSI text, which is what the character in UTF-8 becomes (cp1252 has µ; β is
// b), or a plain spelling where that is "?" (`\leq` is "<=").
struct LatexNamed {
    std::string_view command;
    const char* utf8;
    const char* ansi;
};
std::span<const LatexNamed> LatexNamedCharacters();

}  // namespace formats
