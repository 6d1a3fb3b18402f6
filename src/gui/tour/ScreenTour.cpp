/*
 * Plays a script of timed steps on the program's event loop, working its widgets as a user would
 * and saving pictures as PNG files. StartIfAsked fills a Tour with one of two scripts, chosen by
 * environment variables, and sets it running. The methods that scripts call only queue steps;
 * widgets are looked up when a step runs, since most windows do not exist yet when it is queued.
 * Run goes through the queue in order and then ends the application with the result.
 */
#include "gui/tour/ScreenTour.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "gui/windows/MainWindow.h"
#include "projects/ListWindow.h"
#include "projects/ProjectWindow.h"
#include "shell/Command.h"

namespace gui {

namespace {

constexpr const char* kTourVariable = "REFDEXOR_SCREEN_TOUR";
constexpr const char* kScreenshotsVariable = "REFDEXOR_SCREENSHOTS";
// Within the sizes, and of the 16:9, that software centres ask of a screenshot; the lists
// smaller, as their lines fill them.
constexpr QSize kPictureSize(960, 540);
// Also 16:9: 720 / 16 = 45, and 45 * 9 = 405.
constexpr QSize kListPictureSize(720, 405);

// The delay is waited out before the action, giving the effects of the step before time to show.
struct Step {
    int delayMs;
    std::function<void()> action;
};

// A modal dialog comes before the active window, as it is the one that takes input. Null when
// there is no such window or widget; the steps using this then do nothing.
QWidget* Target(const QString& objectName) {
    QWidget* top = QApplication::activeModalWidget();
    if (!top) top = QApplication::activeWindow();
    if (!top) return nullptr;
    // findChild looks only below the window, so the window's own name is compared here.
    if (top->objectName() == objectName) return top;
    return top->findChild<QWidget*>(objectName);
}

// Looks through all top-level windows, not just the active one, so a window behind another is
// found too.
QWidget* VisibleWindow(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == name) return top;
    return nullptr;
}

// The queued steps hold this object's address, so it must stay alive and in place until the last
// step has run.
class Tour {
public:
    Tour(MainWindow& window, ScreenTour::Perform perform, QString folder)
        : window_(window), perform_(std::move(perform)), folder_(std::move(folder)) {}

    void Shot(const QString& name) {
        steps_.push_back(
            {700, [this, name] {
                 QScreen* screen = QGuiApplication::primaryScreen();
                 // Numbered from 1 and padded to two digits, so the files sort in the order of the
                 // tour: 01-about.png, then 02-main.png.
                 QString file = QDir(folder_).filePath(
                     QStringLiteral("%1-%2.png").arg(++shots_, 2, 10, QChar('0')).arg(name));
                 // Only the part of the screen the program's windows cover.
                 QRect area;
                 for (QWidget* top : QApplication::topLevelWidgets())
                     if (top->isVisible()) area |= top->frameGeometry();
                 // Eight pixels of surroundings are added and cut off at the screen's edge: a 900
                 // by 720 frame in the top left corner of a larger screen gives 908 by 728.
                 area = area.adjusted(-8, -8, 8, 8) & screen->geometry();
                 screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file);
             }});
    }
    // The visible window of that name as the program draws it, without the desktop's frame:
    // no screen is read, so it works offscreen.
    void Picture(const QString& name, const QString& windowName) {
        steps_.push_back({300, [this, name, windowName] {
                              QWidget* window = VisibleWindow(windowName);
                              const QString file = QDir(folder_).filePath(name + QStringLiteral(".png"));
                              // A missing window or a failed save does not stop the tour: the
                              // other pictures are still made, and the exit code tells of it at
                              // the end.
                              if (!window || !window->grab().save(file)) {
                                  qWarning("screen tour: no picture of %s for %s", qPrintable(windowName),
                                           qPrintable(file));
                                  failed_ = true;
                              }
                          }});
    }
    // Chosen in the style box as the user chooses it.
    void ChooseStyle(const QString& name) {
        steps_.push_back({100, [this, name] {
                              auto* box = window_.findChild<QComboBox*>(QStringLiteral("combo166"));
                              const int index = box ? box->findText(name) : -1;
                              // Without the box, or with a name it does not list, the style stays
                              // as it is.
                              if (index < 0) return;
                              box->setCurrentIndex(index);
                              // Qt emits activated only for a choice made by the user, not for
                              // setCurrentIndex, so whatever listens to it must be told here.
                              emit box->activated(index);
                          }});
    }
    // Commands are posted: a modal dialog they open must not stop the tour.
    void Command(shell::Command command) {
        // The posting is left to perform_, which is called directly here; a function that ran the
        // command at once could hold up the tour.
        steps_.push_back({100, [this, command] { perform_(static_cast<int>(command)); }});
    }
    // The button is sought in the main window, whichever window is active, and its click is posted
    // as in Press.
    void Source() {
        steps_.push_back({100, [this] {
                              if (auto* button =
                                      window_.findChild<QAbstractButton*>(QStringLiteral("button163")))
                                  QTimer::singleShot(0, button, &QAbstractButton::click);
                          }});
    }
    void Press(const QString& objectName) {
        steps_.push_back({200, [objectName] {
                              // Posted: the click may open a modal window of its own.
                              if (auto* button = qobject_cast<QAbstractButton*>(Target(objectName)))
                                  QTimer::singleShot(0, button, &QAbstractButton::click);
                          }});
    }
    // The new text replaces the old. At most one of the two casts fits, so the same step serves
    // single-line and multi-line fields.
    void Type(const QString& objectName, const QString& text) {
        steps_.push_back({100, [objectName, text] {
                              QWidget* target = Target(objectName);
                              if (auto* line = qobject_cast<QLineEdit*>(target)) line->setText(text);
                              if (auto* box = qobject_cast<QPlainTextEdit*>(target)) box->setPlainText(text);
                          }});
    }
    // The real pointer stays where it is; the button only gets the event it would get if the
    // pointer came in 4 pixels from its top left corner.
    void Hover(const QString& objectName) {
        steps_.push_back({100, [this, objectName] {
                              if (QWidget* button = window_.findChild<QWidget*>(objectName)) {
                                  QPointF inside(4, 4);
                                  QEnterEvent enter(inside, inside, button->mapToGlobal(inside));
                                  QApplication::sendEvent(button, &enter);
                              }
                          }});
    }
    // The OK of the dialog on top, posted like a click.
    void Accept() {
        steps_.push_back({200, [] {
                              // Called by name, since a plain QWidget has no accept, and queued,
                              // so that whatever the accepted dialog sets off runs after this step
                              // has returned.
                              if (QWidget* modal = QApplication::activeModalWidget())
                                  QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
                          }});
    }
    void Resize(const QString& windowName, QSize size) {
        steps_.push_back({100, [windowName, size] {
                              if (QWidget* window = VisibleWindow(windowName)) window->resize(size);
                          }});
    }
    // Closes only the modal window on top, so stacked dialogs need one Close each. Without a modal
    // window nothing happens.
    void Close() {
        steps_.push_back({200, [] {
                              if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
                          }});
    }

    // Sets a timer for one step and returns, so the calls do not pile up on the stack.
    void Run(std::size_t next = 0) {
        if (next >= steps_.size()) {
            QCoreApplication::exit(failed_ ? 1 : 0);
            return;
        }
        QTimer::singleShot(steps_[next].delayMs, [this, next] {
            steps_[next].action();
            // Reached only when the action has returned. An action that stayed in a dialog's own
            // event loop would leave the next step without a timer, which is why clicks and
            // commands are posted.
            Run(next + 1);
        });
    }

private:
    MainWindow& window_;
    ScreenTour::Perform perform_;
    QString folder_;
    std::vector<Step> steps_;
    int shots_ = 0;
    // Set by Picture, read by Run for the exit code.
    bool failed_ = false;
};

// Every window and dialog in turn, as the screen shows them.
void WalkThroughTheWindows(Tour* tour, const QString& folder) {
    // The script counts on the About box being open at the start; the press of button1 after this
    // picture dismisses it. Each later step likewise relies on the window its predecessors left on
    // top.
    tour->Shot(QStringLiteral("about"));
    tour->Press(QStringLiteral("button1"));
    tour->Shot(QStringLiteral("main"));
    tour->Command(shell::Command::GoTo);
    tour->Type(QStringLiteral("edit104"), QStringLiteral("2"));
    tour->Shot(QStringLiteral("go-to"));
    tour->Press(QStringLiteral("button103"));
    tour->Shot(QStringLiteral("main-record-2"));
    tour->Command(shell::Command::PrintReferences);
    tour->Shot(QStringLiteral("print"));
    tour->Press(QStringLiteral("button121"));
    tour->Shot(QStringLiteral("select-printer"));
    // The first Close takes the printer selection, the second the print dialog below it.
    tour->Close();
    tour->Close();
    tour->Source();
    tour->Shot(QStringLiteral("source"));
    tour->Close();
    tour->Command(shell::Command::EditStyle);
    tour->Shot(QStringLiteral("style-editor"));
    tour->Close();
    tour->Command(shell::Command::Find);
    tour->Type(QStringLiteral("edit101"), QStringLiteral("heart & !rat"));
    tour->Shot(QStringLiteral("find"));
    tour->Press(QStringLiteral("button1"));
    tour->Shot(QStringLiteral("found"));
    tour->Close();
    tour->Command(shell::Command::NewItem);
    tour->Shot(QStringLiteral("new-item"));
    tour->Hover(QStringLiteral("button904"));
    tour->Shot(QStringLiteral("button-help"));
    tour->Command(shell::Command::ButtonHelp);
    tour->Command(shell::Command::MenuSaveItem);
    tour->Shot(QStringLiteral("save-item"));
    tour->Command(shell::Command::Append);
    tour->Shot(QStringLiteral("file-dialog"));
    tour->Close();
    tour->Resize(QStringLiteral("REFDEX"), QSize(900, 720));
    tour->Command(shell::Command::ButtonFirst);
    tour->Shot(QStringLiteral("main-resized"));
    tour->Command(shell::Command::ImportNlm);
    // fileNameEdit is the name field of Qt's own file dialog; a native dialog would have no such
    // widget to find. The variable is read while the script is queued, and an unset one types an
    // empty name.
    tour->Type(QStringLiteral("fileNameEdit"), qEnvironmentVariable("REFDEXOR_TOUR_DOWNLOAD"));
    tour->Shot(QStringLiteral("import-download"));
    tour->Accept();
    // The second file dialog gets a name in the tour's folder, beside the pictures.
    tour->Type(QStringLiteral("fileNameEdit"), QDir(folder).filePath(QStringLiteral("imported.rdx")));
    tour->Shot(QStringLiteral("import-database"));
    tour->Accept();
    tour->Shot(QStringLiteral("imported"));
    tour->Command(shell::Command::OpenProject);
    tour->Type(QStringLiteral("fileNameEdit"), qEnvironmentVariable("REFDEXOR_TOUR_PROJECT"));
    tour->Accept();
    tour->Shot(QStringLiteral("project"));
    tour->Command(shell::Command::RefdexView);
    tour->Shot(QStringLiteral("refdexview"));
    tour->Command(shell::Command::Help);
    tour->Shot(QStringLiteral("help"));
}

// What a software centre shows of the program: a reference in the main window, a
// paper's project and the whole database in RefdexView.
void PictureTheMainWindows(Tour* tour) {
    tour->Press(QStringLiteral("button1"));  // the About box of the start-up
    tour->Resize(QStringLiteral("REFDEX"), kPictureSize);
    tour->ChooseStyle(QStringLiteral("Vancouver"));
    tour->Picture(QStringLiteral("main"), QStringLiteral("REFDEX"));
    tour->Command(shell::Command::OpenProject);
    tour->Type(QStringLiteral("fileNameEdit"), qEnvironmentVariable("REFDEXOR_TOUR_PROJECT"));
    tour->Accept();
    const QString project = QString::fromLatin1(projects::kProjectWindowTitle.name);
    // Queued before the picture, which takes the window at the size it then has.
    tour->Resize(project, kListPictureSize);
    tour->Picture(QStringLiteral("project"), project);
    tour->Command(shell::Command::RefdexView);
    const QString list = QString::fromLatin1(projects::kListWindowName);
    tour->Resize(list, kListPictureSize);
    tour->Picture(QStringLiteral("refdexview"), list);
}

}  // namespace

void ScreenTour::StartIfAsked(MainWindow& window, Perform perform) {
    const QString tourFolder = qEnvironmentVariable(kTourVariable);
    const QString picturesFolder = qEnvironmentVariable(kScreenshotsVariable);
    // With both variables set, the tour's folder wins and only the walk through the windows is
    // made.
    const QString folder = tourFolder.isEmpty() ? picturesFolder : tourFolder;
    if (folder.isEmpty()) return;
    // Creates missing parent folders too; saving a picture does not create any.
    QDir().mkpath(folder);
    // Static, because the steps run from the event loop long after this function has returned.
    static std::unique_ptr<Tour> tour;
    tour = std::make_unique<Tour>(window, std::move(perform), folder);
    if (tourFolder.isEmpty())
        PictureTheMainWindows(tour.get());
    else
        WalkThroughTheWindows(tour.get(), folder);
    // Only the first timer is set here, so the start-up goes on and the steps begin once events
    // are handled.
    tour->Run();
}

}  // namespace gui
