#include "gui/RefdexApplication.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "gui/bus/ExchangeService.h"
#include "gui/chrome/ChromeResources.h"

namespace gui {

namespace {

// The installed starter styles lie in the data folder beside the program's bin folder.
std::string StarterStylesPath() {
    return FileNameBytes(QCoreApplication::applicationDirPath() + QStringLiteral("/" REFDEX_STARTER_STYLES));
}

// For a run without a user (tests of the bus exchange): the About box of the start-up
// is answered with OK after the milliseconds the variable gives.
void AnswerAboutIfAsked() {
    bool valid = false;
    int delayMs = qEnvironmentVariableIntValue(kAnswerAboutVariable, &valid);
    if (!valid) return;
    QTimer::singleShot(delayMs, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String("About")) return;
        if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("button1"))) ok->click();
    });
}

}  // namespace

RefdexApplication::RefdexApplication()
    : listWindow_(window_),
      port_{messages_, fileNames_,     clipboard_,  popups_,   cursor_,  window_,
            dialogs_,  projectWindow_, listWindow_, printing_, printing_},
      desktop_(window_),
      program_(port_, desktop_, popups_.ButtonHelp()) {
    QApplication::setApplicationName(QStringLiteral("Refdexor"));
    QApplication::setApplicationVersion(QStringLiteral(REFDEX_VERSION));
    guichrome::LoadChromeResources();
    QApplication::setWindowIcon(QIcon(guichrome::IconPath("REFDEX")));
    messages_.SetParent(&window_);
    fileNames_.SetParent(&window_);
    dialogs_.SetParent(&window_);
    printing_.SetParent(&window_);
    projectWindow_.SetOwner(&window_);
    program_.styles.starterStyles = StarterStylesPath();
    Connect();
}

void RefdexApplication::Connect() {
    window_.EnableCommands(&shell::Program::Available);
    window_.SetCloseCheck([this] { return program_.CloseRequested(); });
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
    if (qEnvironmentVariableIsSet(kStartMinimisedVariable)) {
        qunsetenv(kStartMinimisedVariable);
        window_.showMinimized();
    } else {
        window_.show();
    }
    AnswerAboutIfAsked();
    program_.Start(arguments);
    return !desktop_.Ended();
}

int RefdexApplication::Run(const std::vector<std::string>& arguments) {
    // Only the first running copy answers other programs; it is the first from the
    // moment it runs, so the name is taken before the start-up waits on the About box.
    ExchangeService exchange(program_);
    exchange.Serve();
    ClipboardOnBus clipboard;
    if (qEnvironmentVariableIsSet(kClipboardOnBusVariable)) clipboard.Serve();
    if (!Start(arguments)) return desktop_.ExitCode();
    exchange.StartUpEnded();
    return QApplication::exec();
}

}  // namespace gui
