#include "gui/RefdexApplication.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "gui/CommandLine.h"
#include "gui/bus/ExchangeService.h"
#include "gui/chrome/ChromeResources.h"
#include "postgres/LibraryStore.h"
#include "styles/StyleMemory.h"

namespace gui {

namespace {

// The installed starter styles lie in the data folder beside the program's bin folder.
std::string StarterStylesPath() {
    return FileNameBytes(QCoreApplication::applicationDirPath() + QStringLiteral("/" REFDEX_STARTER_STYLES));
}

}  // namespace

RefdexApplication::RefdexApplication(const QString& settingsFile)
    : settings_(settingsFile),
      listWindow_(window_),
      port_{messages_, fileNames_,     clipboard_,  popups_,   cursor_,  window_,
            dialogs_,  projectWindow_, listWindow_, printing_, printing_},
      desktop_(window_),
      program_(port_, desktop_, popups_.ButtonHelp()) {
    QApplication::setApplicationName(QStringLiteral("Refdexor"));
    QApplication::setApplicationVersion(QStringLiteral(REFDEX_VERSION));
    guichrome::LoadChromeResources();
    QApplication::setWindowIcon(QIcon(guichrome::IconPath("REFDEX")));
    // Wayland's desktops find the entry, and with it the icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(REFDEX_APP_ID));
    messages_.SetParent(&window_);
    popups_.PlaceStatusOver(&window_);
    fileNames_.SetParent(&window_);
    dialogs_.SetParent(&window_);
    printing_.SetParent(&window_);
    projectWindow_.SetOwner(&window_);
    program_.styles.starterStyles = StarterStylesPath();
    Connect();
    RememberIn(settingsFile);
}

void RefdexApplication::RememberIn(const QString& settingsFile) {
    fileNames_.KeepFoldersIn(&settings_);
    projectWindow_.KeepPlacesIn(&settings_);
    listWindow_.KeepPlacesIn(&settings_);
    desktop_.KeepPlacesIn(&settings_);
    // Only the user's own settings take what an earlier version kept of the CSL styles and
    // go with the desktop's list of recent files; other settings keep that list beside them.
    if (settingsFile == QtSettings::UserFileName())
        program_.styles.oldCslSettingsFile = styles::OldCslSettingsFile();
    else
        desktop_.SetDesktopRecentFile(
            QFileInfo(settingsFile).dir().filePath(QStringLiteral("recently-used.xbel")));
    program_.Remember(settings_);
}

void RefdexApplication::Connect() {
    window_.EnableCommands(&shell::Program::Available);
    window_.SetCloseCheck([this] {
        if (!program_.CloseRequested()) return false;
        settings_.KeepPlace(window_, window_.objectName());
        desktop_.KeepHelpPlace();
        return true;
    });
    QObject::connect(&window_, &MainWindow::filesDropped, &window_,
                     [this](const std::vector<std::string>& names) { program_.OpenFiles(names); });
    QObject::connect(&window_, &MainWindow::recentChosen, &window_, [this](int list, int index) {
        program_.OpenRecent(static_cast<shell::RecentList>(list), static_cast<std::size_t>(index));
    });
    QObject::connect(&window_, &MainWindow::commandRequested, &window_,
                     [this](int command) { program_.Perform(static_cast<shell::Command>(command)); });
    QObject::connect(&window_, &MainWindow::buttonHelpRequested, &window_,
                     [this](int buttonId) { program_.ButtonHelpRequest(buttonId); });
    projectWindow_.SetHandlers({
        .menuChosen = [this](int item, long selected) { program_.ProjectMenuRequest(item, selected); },
        .lineOpened = [this](long line) { program_.ProjectLineOpened(line); },
        .closed = [this] { program_.ProjectWindowClosed(); },
    });
    QObject::connect(&window_, &MainWindow::sourceRequested, &window_, [this] { program_.SourceButton(); });
    QObject::connect(&window_, &MainWindow::styleChosen, &window_,
                     [this](int index) { program_.StyleChosen(index); });
    listWindow_.SetHandlers({
        .selected = [this](long record) { program_.ListLineSelected(record); },
        .doubleClicked = [this] { program_.ListLineDoubleClicked(); },
        .menuChosen = [this](projects::ListMenuItem item) { program_.ListMenuChosen(item); },
        .closeRequested = [this] { program_.ListViewCloseRequested(); },
    });
}

bool RefdexApplication::Start(const std::vector<std::string>& arguments) {
    settings_.RestorePlace(window_, window_.objectName());
    if (startMinimised_)
        window_.showMinimized();
    else
        window_.show();
    program_.Start(arguments);
    return !desktop_.Ended();
}

int RefdexApplication::Run(const std::vector<std::string>& arguments) {
    // Only the first running copy answers other programs; it is the first from the
    // moment it runs, so the name is taken before the start-up waits on the About box.
    ExchangeService exchange(program_);
    exchange.Serve();
    if (!Start(arguments)) return desktop_.ExitCode();
    exchange.StartUpEnded();
    return QApplication::exec();
}

int RunRefdexor(int argc, char** argv, const BeforeStartUp& beforeStartUp) {
    QCoreApplication::setApplicationName(QStringLiteral("Refdexor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(REFDEX_VERSION));
    // --help and --version answer before there is a window or a file.
    ParsedCommandLine commandLine = ParseCommandLine(ArgumentList(argc, argv));
    if (!commandLine.options) return commandLine.exitCode;
    const StartOptions& options = *commandLine.options;
    if (!options.folder.empty() && !EnterFolder(options.folder)) return 1;
    if (options.ownFileDialogs) QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    // A shared library's postgresql:// name opens wherever a database file's name does.
    postgres::RegisterLibraryStore();
    RefdexApplication program;
    if (options.minimised) program.StartMinimised();
    if (beforeStartUp) beforeStartUp(program);
    return program.Run(options.files);
}

}  // namespace gui
