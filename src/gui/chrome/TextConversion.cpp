#include "gui/chrome/TextConversion.h"

#include "record/AnsiText.h"

namespace gui {

QString FromAnsi(std::string_view ansi) {
    QString text = QString::fromStdString(record::AnsiToUtf8(ansi));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString CaptionText(std::string_view caption) {
    return record::IsValidUtf8(caption)
               ? QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()))
               : FromAnsi(caption);
}

namespace {

// A document hands back its line breaks as these; each is one CR LF.
bool IsLineBreak(QChar c) {
    return c == QChar('\n') || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

qsizetype AnsiWidth(QChar c) {
    if (c.isLowSurrogate()) return 0;  // the pair became one "?"
    return IsLineBreak(c) ? 2 : 1;
}

}  // namespace

std::string ToAnsi(const QString& text) {
    QString withCrLf = text;
    withCrLf.replace(QChar::ParagraphSeparator, QChar('\n'));
    withCrLf.replace(QChar::LineSeparator, QChar('\n'));
    withCrLf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    withCrLf.replace(QChar('\n'), QStringLiteral("\r\n"));
    return record::Utf8ToAnsi(withCrLf.toStdString());
}

qsizetype AnsiLength(QStringView text) {
    qsizetype length = 0;
    for (QChar c : text) length += AnsiWidth(c);
    return length;
}

qsizetype AnsiPrefixLength(QStringView text, qsizetype bytes) {
    qsizetype length = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype width =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        length += AnsiWidth(text[i]);
        if (length > bytes) break;
        i += width;
    }
    return i;
}

}  // namespace gui
