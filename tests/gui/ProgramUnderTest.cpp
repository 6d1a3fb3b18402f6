// The desktop program as the tests start it from outside, built only for them: the
// installed program's own start (gui::RunRefdexor) with two switches for a run without
// a user, read from this copy's environment alone:
//   REFDEXOR_ANSWER_ABOUT_MS  the About box of the start-up is answered with OK after
//                             that many milliseconds;
//   REFDEXOR_CLIPBOARD_ON_BUS the program's clipboard is served on the session bus, since
//                             offscreen it is this process's own and no other program
//                             reaches it.

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QPushButton>
#include <QTimer>

#include "gui/RefdexApplication.h"

namespace {

class ClipboardOnBus : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.refdexor.Refdexor.Clipboard")
public:
    using QObject::QObject;
    bool Serve() {
        return QDBusConnection::sessionBus().registerObject(
            QStringLiteral("/org/refdexor/Refdexor/Clipboard"), this, QDBusConnection::ExportScriptableSlots);
    }

public slots:
    Q_SCRIPTABLE void SetText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
    Q_SCRIPTABLE QString Text() const { return QGuiApplication::clipboard()->text(); }
};

void AnswerAboutAfter(int delayMs) {
    QTimer::singleShot(delayMs, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String("About")) return;
        if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("button1"))) ok->click();
    });
}

void SetSwitchesGoing(gui::RefdexApplication&) {
    bool valid = false;
    int delayMs = qEnvironmentVariableIntValue("REFDEXOR_ANSWER_ABOUT_MS", &valid);
    if (valid) AnswerAboutAfter(delayMs);
    if (qEnvironmentVariableIsSet("REFDEXOR_CLIPBOARD_ON_BUS")) (new ClipboardOnBus(qApp))->Serve();
}

}  // namespace

int main(int argc, char** argv) { return gui::RunRefdexor(argc, argv, SetSwitchesGoing); }

#include "ProgramUnderTest.moc"
