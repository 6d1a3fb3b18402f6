#pragma once
// The text of a PDF file as poppler's pdftotext reads it: one list of lines per page,
// blank lines left out, each line without its surrounding blanks.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace gui_test {

using PdfPages = std::vector<std::vector<std::string>>;

inline QString PdfToTextProgram() { return QStandardPaths::findExecutable(QStringLiteral("pdftotext")); }

// Nothing when pdftotext is missing or cannot read the file.
inline std::optional<PdfPages> PdfText(const QString& fileName) {
    QProcess process;
    process.start(PdfToTextProgram(), {fileName, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    PdfPages pages;
    // Every page ends with a form feed.
    QStringList texts = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    texts.removeLast();
    for (const QString& text : texts) {
        std::vector<std::string> lines;
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty()) lines.push_back(line.trimmed().toStdString());
        pages.push_back(lines);
    }
    return pages;
}

}  // namespace gui_test
