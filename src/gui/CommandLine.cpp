#include "gui/CommandLine.h"

#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/UserFolder.h"
#include "gui/port/QtPort.h"

namespace gui {
namespace {

void Print(std::FILE* stream, const QString& text) { std::fputs(text.toLocal8Bit().constData(), stream); }

}  // namespace

QStringList ArgumentList(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

ParsedCommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Refdexor keeps literature references and writes them in journal styles."));
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption folder(
        QStringLiteral("folder"),
        QStringLiteral("Work in DIR (made when missing): the style file refdexg.sty, the "
                       "scratch files and the file dialogs' start."),
        QStringLiteral("DIR"));
    QCommandLineOption userFolder(
        QStringLiteral("user-folder"),
        QStringLiteral("Work in the folder Refdexor of the documents folder (~/Documents/Refdexor), as the "
                       "desktop menu starts it."));
    QCommandLineOption ownFileDialogs(
        QStringLiteral("own-file-dialogs"),
        QStringLiteral("Ask for file names in the program's own dialog, not in the desktop's file chooser."));
    QCommandLineOption minimised(
        QString::fromLatin1(kMinimisedOption),
        QStringLiteral("Start with the main window minimised, as New Instance starts "
                       "another copy of the program."));
    parser.addOptions({folder, userFolder, ownFileDialogs, minimised});
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The database to open."),
                                 QStringLiteral("[database]"));

    if (!parser.parse(arguments)) {
        Print(stderr, QStringLiteral("refdexor: %1\n").arg(parser.errorText()));
        return {std::nullopt, 2};
    }
    if (parser.isSet(help)) {
        // Without a QApplication the parser cannot know the program's name.
        Print(stdout,
              parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("refdexor")));
        return {std::nullopt, 0};
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("refdexor %1\n").arg(QCoreApplication::applicationVersion()));
        return {std::nullopt, 0};
    }
    StartOptions options;
    for (const QString& file : parser.positionalArguments()) options.files.push_back(FileNameBytes(file));
    options.ownFileDialogs = parser.isSet(ownFileDialogs);
    options.minimised = parser.isSet(minimised);
    if (parser.isSet(folder))
        options.folder = FileNameBytes(parser.value(folder));
    else if (parser.isSet(userFolder))
        options.folder = UserFolder();
    return {options, 0};
}

// Databases are the user's documents: they belong where the file manager and other programs
// look for documents, not in a hidden folder. A hidden folder would also put a dot into every
// path, and a name chosen without extension gets ".rdx" only when its whole path has no dot.
std::string UserFolder() { return core::UserFolder(); }

bool EnterFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || chdir(folder.c_str()) != 0) {
        std::string reason = error ? error.message() : std::strerror(errno);
        std::fprintf(stderr, "refdexor: cannot work in %s: %s\n", folder.c_str(), reason.c_str());
        return false;
    }
    return true;
}

}  // namespace gui
