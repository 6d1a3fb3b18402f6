#pragma once
// Record text is Windows ANSI (code page 1252); the edges of the program (the
// desktop program's QString, the command-line tool's UTF-8) convert with these.

#include <string>
#include <string_view>

namespace core {

std::string AnsiToUtf8(std::string_view ansi);
// A character without an ANSI form, and a byte that is not valid UTF-8, becomes "?".
std::string Utf8ToAnsi(std::string_view utf8);
bool IsValidUtf8(std::string_view text);

}  // namespace core
