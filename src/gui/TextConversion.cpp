#include "gui/TextConversion.h"

#include "core/AnsiText.h"

namespace gui {

QString FromAnsi(std::string_view ansi) {
    QString text = QString::fromStdString(core::AnsiToUtf8(ansi));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString CaptionText(std::string_view caption) {
    return core::IsValidUtf8(caption)
               ? QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()))
               : FromAnsi(caption);
}

std::string ToAnsi(const QString& text) {
    QString withCrLf = text;
    withCrLf.replace(QChar::ParagraphSeparator, QChar('\n'));
    withCrLf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    withCrLf.replace(QChar('\n'), QStringLiteral("\r\n"));
    return core::Utf8ToAnsi(withCrLf.toStdString());
}

qsizetype AnsiLength(QStringView text) {
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c.isLowSurrogate()) continue;  // the pair became one "?"
        length += (c == QChar('\n') || c == QChar::ParagraphSeparator) ? 2 : 1;
    }
    return length;
}

}  // namespace gui
