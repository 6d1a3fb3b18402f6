// The Qt side of the port: message boxes, file names, the clipboard, the cursor,
// and the rule that a failure inside a dialog surfaces once the dialog has closed.

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "ModalHelper.h"
#include "TestFiles.h"
#include "core/IoError.h"
#include "gui/BoundDialog.h"
#include "gui/QtPort.h"

using gui_test::WhenModal;

namespace {

// A dialog whose one button runs the given action through the logic binding.
class ProbeDialog : public gui::BoundDialog {
public:
    ProbeDialog(platform::DialogLogic& logic, std::function<void()> action)
        : BoundDialog(logic, {"PROBE", "Probe"}, nullptr) {
        auto* button = new QPushButton(QStringLiteral("Go"), this);
        button->setObjectName(QStringLiteral("button1"));
        connect(button, &QPushButton::clicked, this, [this, action] { Forward(action); });
    }
};

// Run straight in its window, never through the table of windows, so any kind will do.
class ProbeLogic : public platform::DialogLogic {
public:
    ProbeLogic() : DialogLogic(platform::DialogKind::About) {}
    void Done() { Close(); }
};

QAbstractButton* ButtonOf(QMessageBox& box, QMessageBox::StandardButton which) { return box.button(which); }

}  // namespace

class QtPortTest : public QObject {
    Q_OBJECT

private slots:
    void AMessageBoxShowsItsTextsAndReturnsTheAnswer() {
        gui::QtMessages messages;
        bool found = false;
        WhenModal<QMessageBox>(
            [](QMessageBox& box) {
                QCOMPARE(box.text(), QStringLiteral("Do you want to save ?"));
                QCOMPARE(box.windowTitle(), QStringLiteral("File not saved"));
                QCOMPARE(box.icon(), QMessageBox::Critical);
                QCOMPARE(box.standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
                ButtonOf(box, QMessageBox::No)->click();
            },
            &found);
        platform::Answer answer = messages.Show("Do you want to save ?", "File not saved",
                                                platform::Buttons::YesNoCancel, platform::Icon::Stop);
        QVERIFY(found);
        QCOMPARE(answer, platform::Answer::No);
    }

    void ClosingAQuestionGivesTheAnswerThatChangesLeast() {
        gui::QtMessages messages;
        WhenModal<QMessageBox>([](QMessageBox& box) { box.reject(); });
        QCOMPARE(messages.Show("Do you want to save?", "File has Changed", platform::Buttons::YesNo,
                               platform::Icon::Question),
                 platform::Answer::No);
        WhenModal<QMessageBox>([](QMessageBox& box) { box.reject(); });
        QCOMPARE(messages.Show("Do you want to save ?", "File not saved", platform::Buttons::YesNoCancel,
                               platform::Icon::Stop),
                 platform::Answer::Cancel);
    }

    void AnAnsiTextIsShownAsItsCharacters() {
        gui::QtMessages messages;
        WhenModal<QMessageBox>([](QMessageBox& box) {
            QCOMPARE(box.text(), QStringLiteral("Caf\u00e9 \u20ac"));
            QCOMPARE(box.icon(), QMessageBox::Warning);
            box.accept();
        });
        messages.Show("Caf\xE9 \x80", "Sorry...", platform::Buttons::Ok, platform::Icon::Exclamation);
    }

    void TheFileDialogStartsInTheCurrentFolderWithThePatternAsFilter() {
        testing_support::TempDir dir(true);
        testing_support::WriteBytes(dir.File("refs.rdx"), "");
        gui::QtFileNames names;
        bool found = false;
        WhenModal<QFileDialog>(
            [&](QFileDialog& dialog) {
                QCOMPARE(QDir(dialog.directory()).canonicalPath(), QDir::current().canonicalPath());
                QVERIFY(dialog.selectedNameFilter().contains(QStringLiteral("*.rdx")));
                QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
                dialog.selectFile(QStringLiteral("refs.rdx"));
                QMetaObject::invokeMethod(&dialog, "accept");
            },
            &found);
        auto chosen = names.Choose(platform::FileMode::Open, "*.rdx");
        QVERIFY(found);
        QVERIFY(chosen.has_value());
        QCOMPARE(QFileInfo(QString::fromStdString(*chosen)).canonicalFilePath(),
                 QFileInfo(QString::fromStdString(dir.File("refs.rdx"))).canonicalFilePath());

        WhenModal<QFileDialog>([](QFileDialog& dialog) {
            QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
            dialog.reject();
        });
        QVERIFY(!names.Choose(platform::FileMode::Save, "").has_value());
    }

    void AFileNameLongerThanTheProgramKeepsIsRefused() {
        testing_support::TempDir dir(true);
        const QString longName = QString(90, QChar('n')) + QStringLiteral(".rdx");
        gui::QtFileNames names;
        bool refused = false;
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            // The refusal comes as a message over the file dialog, which stays open.
            WhenModal<QMessageBox>([&](QMessageBox& box) {
                refused = true;
                box.accept();
                QTimer::singleShot(0, &dialog, [&dialog] {
                    QVERIFY(dialog.isVisible());
                    dialog.reject();
                });
            });
            dialog.selectFile(longName);
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        QVERIFY(!names.Choose(platform::FileMode::Save, "").has_value());
        QVERIFY(refused);
    }

    void TheClipboardCarriesAnsiTextWithItsLineBreaks() {
        gui::QtClipboard clipboard;
        clipboard.SetText("Smith J. Caf\xE9.\r\nLancet");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Smith J. Caf\u00e9.\nLancet"));
        QCOMPARE(clipboard.Text(), std::string("Smith J. Caf\xE9.\r\nLancet"));
    }

    void TheWaitCursorIsUndoneByArrow() {
        gui::QtCursor cursor;
        cursor.Wait();
        cursor.Wait();  // a loop sets it for every record
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        cursor.Arrow();
        QVERIFY(!QApplication::overrideCursor());
        cursor.Arrow();  // an extra Arrow takes away no one else's cursor
        QVERIFY(!QApplication::overrideCursor());
    }

    void AFailureInADialogSurfacesAfterItClosed() {
        ProbeLogic logic;
        ProbeDialog dialog(logic, [] { throw core::IoError(5, "refs.rdx", "read"); });
        WhenModal<ProbeDialog>(
            [](ProbeDialog& shown) { gui_test::Child<QPushButton>(shown, "button1")->click(); });
        bool thrown = false;
        try {
            dialog.RunModal();
        } catch (const core::IoError& error) {
            thrown = error.Code() == 5;
        }
        QVERIFY(thrown);
        QVERIFY(!dialog.isVisible());
    }

    void TheDialogEndsWhenItsLogicCloses() {
        ProbeLogic logic;
        int presses = 0;
        ProbeDialog dialog(logic, [&] {
            if (++presses == 2) logic.Done();
        });
        WhenModal<ProbeDialog>([](ProbeDialog& shown) {
            auto* button = gui_test::Child<QPushButton>(shown, "button1");
            button->click();
            QVERIFY(shown.isVisible());
            button->click();
        });
        dialog.RunModal();
        QCOMPARE(presses, 2);
        QVERIFY(logic.Closed());
    }
};

QTEST_MAIN(QtPortTest)
#include "QtPortTest.moc"
