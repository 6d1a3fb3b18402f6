#include <QApplication>

#include "gui/CommandLine.h"
#include "gui/RefdexApplication.h"

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("Refdexor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(REFDEX_VERSION));
    // --help and --version answer before there is a window or a file.
    gui::ParsedCommandLine commandLine = gui::ParseCommandLine(gui::ArgumentList(argc, argv));
    if (!commandLine.options) return commandLine.exitCode;
    if (!commandLine.options->folder.empty() && !gui::EnterFolder(commandLine.options->folder)) return 1;
    if (commandLine.options->ownFileDialogs) QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    gui::RefdexApplication program;
    return program.Run(commandLine.options->files);
}
