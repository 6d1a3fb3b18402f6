#include "gui/tour/ScreenTour.h"

#include <QAbstractButton>
#include <QApplication>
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
#include "shell/Command.h"

namespace gui {

namespace {

constexpr const char* kTourVariable = "REFDEXOR_SCREEN_TOUR";

struct Step {
    int delayMs;
    std::function<void()> action;
};

QWidget* Target(const QString& objectName) {
    QWidget* top = QApplication::activeModalWidget();
    if (!top) top = QApplication::activeWindow();
    if (!top) return nullptr;
    if (top->objectName() == objectName) return top;
    return top->findChild<QWidget*>(objectName);
}

class Tour {
public:
    Tour(MainWindow& window, ScreenTour::Perform perform, QString folder)
        : window_(window), perform_(std::move(perform)), folder_(std::move(folder)) {}

    void Shot(const QString& name) {
        steps_.push_back(
            {700, [this, name] {
                 QScreen* screen = QGuiApplication::primaryScreen();
                 QString file = QDir(folder_).filePath(
                     QStringLiteral("%1-%2.png").arg(++shots_, 2, 10, QChar('0')).arg(name));
                 // Only the part of the screen the program's windows cover.
                 QRect area;
                 for (QWidget* top : QApplication::topLevelWidgets())
                     if (top->isVisible()) area |= top->frameGeometry();
                 area = area.adjusted(-8, -8, 8, 8) & screen->geometry();
                 screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file);
             }});
    }
    // Commands are posted: a modal dialog they open must not stop the tour.
    void Command(shell::Command command) {
        steps_.push_back({100, [this, command] { perform_(static_cast<int>(command)); }});
    }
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
    void Type(const QString& objectName, const QString& text) {
        steps_.push_back({100, [objectName, text] {
                              QWidget* target = Target(objectName);
                              if (auto* line = qobject_cast<QLineEdit*>(target)) line->setText(text);
                              if (auto* box = qobject_cast<QPlainTextEdit*>(target)) box->setPlainText(text);
                          }});
    }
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
                              if (QWidget* modal = QApplication::activeModalWidget())
                                  QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
                          }});
    }
    void Resize(QSize size) {
        steps_.push_back({100, [this, size] { window_.resize(size); }});
    }
    void Close() {
        steps_.push_back({200, [] {
                              if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
                          }});
    }

    void Run(std::size_t next = 0) {
        if (next >= steps_.size()) {
            QCoreApplication::exit(0);
            return;
        }
        QTimer::singleShot(steps_[next].delayMs, [this, next] {
            steps_[next].action();
            Run(next + 1);
        });
    }

private:
    MainWindow& window_;
    ScreenTour::Perform perform_;
    QString folder_;
    std::vector<Step> steps_;
    int shots_ = 0;
};

}  // namespace

void ScreenTour::StartIfAsked(MainWindow& window, Perform perform) {
    QString folder = qEnvironmentVariable(kTourVariable);
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    static std::unique_ptr<Tour> tour;
    tour = std::make_unique<Tour>(window, std::move(perform), folder);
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
    tour->Resize(QSize(900, 720));
    tour->Command(shell::Command::ButtonFirst);
    tour->Shot(QStringLiteral("main-resized"));
    tour->Command(shell::Command::ImportNlm);
    tour->Type(QStringLiteral("fileNameEdit"), qEnvironmentVariable("REFDEXOR_TOUR_DOWNLOAD"));
    tour->Shot(QStringLiteral("import-download"));
    tour->Accept();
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
    tour->Run();
}

}  // namespace gui
