#pragma once
// Texts cross the port as Windows ANSI bytes with CR LF line breaks; the widgets
// hold QStrings with bare line feeds. Every window text, menu and popup of the Qt
// layer converts here; it sits with the chrome, the lowest Qt library, so that the
// popups and picture buttons can use it too.

#include <QString>
#include <string>
#include <string_view>

namespace gui {

QString FromAnsi(std::string_view ansi);
std::string ToAnsi(const QString& text);
// A window caption: it carries a file name, which keeps the file system's UTF-8
// bytes when they are UTF-8, and is ANSI otherwise.
QString CaptionText(std::string_view caption);
// The number of bytes the text takes once it is ANSI with CR LF line breaks.
qsizetype AnsiLength(QStringView text);
// How many characters from the start of the text take at most `bytes` bytes so; a
// surrogate pair is never split.
qsizetype AnsiPrefixLength(QStringView text, qsizetype bytes);

}  // namespace gui
