// The Qt side of the port: message boxes, file names, the clipboard, the cursor,
// and the rule that a failure inside a dialog surfaces once the dialog has closed.

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "ModalHelper.h"
#include "TestFiles.h"
#include "gui/dialogs/BoundDialog.h"
#include "gui/port/QtPort.h"
#include "gui/port/QtSettings.h"
#include "record/IoError.h"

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

    // The replace question keeps the file on Return; other questions take their first button.
    void ReturnPressesTheDefaultAnswer() {
        const struct {
            std::optional<platform::Answer> defaultAnswer;
            platform::Answer answer;
        } cases[] = {{std::nullopt, platform::Answer::Yes}, {platform::Answer::No, platform::Answer::No}};
        for (const auto& c : cases) {
            gui::QtMessages messages;
            WhenModal<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
            QCOMPARE(messages.Show("refs.rdx already exists.\nDo you want to replace it?", "Save File",
                                   platform::Buttons::YesNo, platform::Icon::Exclamation, c.defaultAnswer),
                     c.answer);
        }
    }

    // A dialog says what the name is for, and each kind opens in the folder it was left in.
    void AFileDialogHasItsTitleAndStartsWhereItsKindWasLeft() {
        testing_support::TempDir dir(true);
        std::filesystem::create_directory(dir.File("downloads"));
        testing_support::WriteBytes(dir.File("downloads/pubmed.nbib"), "");
        gui::QtSettings settings(QString::fromStdString(dir.File("refdexor.conf")));
        gui::QtFileNames names;
        names.KeepFoldersIn(&settings);
        const QString downloads = QString::fromStdString(dir.File("downloads"));
        QString title;
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            dialog.selectFile(downloads + QStringLiteral("/pubmed.nbib"));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        QVERIFY(
            names.Choose(platform::FileMode::Open, "*.lit;*.txt;*.nbib", "Download to Import").has_value());
        QCOMPARE(title, QStringLiteral("Download to Import"));
        QStringList folders;
        for (const char* kind : {"*.lit;*.txt;*.nbib", "*.rdx"}) {
            WhenModal<QFileDialog>([&](QFileDialog& dialog) {
                title = dialog.windowTitle();
                folders << dialog.directory().absolutePath();
                dialog.reject();
            });
            names.Choose(platform::FileMode::Open, kind);
        }
        QCOMPARE(title, QStringLiteral("Open File"));
        QCOMPARE(folders, (QStringList{QDir(downloads).absolutePath(), QDir::currentPath()}));
    }

    void EscapeAndTheCloseBoxAnswerOnlyABoxThatHasCancel() {
        const std::function<void(QMessageBox&)> escape = [](QMessageBox& box) {
            QTest::keyClick(&box, Qt::Key_Escape);
        };
        const std::function<void(QMessageBox&)> closeBox = [](QMessageBox& box) { box.close(); };
        struct Case {
            const char* what;
            const std::function<void(QMessageBox&)>& dismiss;
            platform::Buttons buttons;
            platform::Answer answer;
        } cases[] = {
            // The Yes/No box is still up after the key or the close box; its Yes answers.
            {"Escape, Yes/No", escape, platform::Buttons::YesNo, platform::Answer::Yes},
            {"close box, Yes/No", closeBox, platform::Buttons::YesNo, platform::Answer::Yes},
            {"Escape, Yes/No/Cancel", escape, platform::Buttons::YesNoCancel, platform::Answer::Cancel},
            {"close box, Yes/No/Cancel", closeBox, platform::Buttons::YesNoCancel, platform::Answer::Cancel},
        };
        for (const Case& c : cases) {
            gui::QtMessages messages;
            bool openAfterwards = false;
            WhenModal<QMessageBox>([&](QMessageBox& box) {
                c.dismiss(box);
                QApplication::processEvents();
                openAfterwards = box.isVisible();
                if (openAfterwards) ButtonOf(box, QMessageBox::Yes)->click();
            });
            platform::Answer answer = messages.Show("Do you want to save?", "Item not saved...", c.buttons,
                                                    platform::Icon::Question);
            QVERIFY2(answer == c.answer, c.what);
            QVERIFY2(openAfterwards == (c.buttons == platform::Buttons::YesNo), c.what);
        }
    }

    // The window manager cuts a caption ("So...", "File ha...anged") unless the box leaves
    // it room beside the title bar's buttons.
    void AMessageBoxIsWideEnoughForItsCaption() {
        const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
        // Three title bar buttons of about 30 pixels and the frame's edges.
        const int titleBarButtons = 100;
        const int narrowest = 200;
        struct Case {
            const char* text;
            const char* caption;
            platform::Buttons buttons;
            platform::Icon icon;
        } cases[] = {
            {"Do you want to save?", "Item not saved...", platform::Buttons::YesNo, platform::Icon::None},
            {"Do you want to save?", "File has Changed", platform::Buttons::YesNoCancel,
             platform::Icon::Stop},
            {"Save Reference ?", "New Reference...", platform::Buttons::YesNo, platform::Icon::None},
            {"Project not Open!", "??? Sorry...", platform::Buttons::Ok, platform::Icon::None},
            {"Out of Bounds!", "Sorry...", platform::Buttons::Ok, platform::Icon::Stop},
            {"Close Export File ?", "", platform::Buttons::YesNoCancel, platform::Icon::Question},
        };
        for (const Case& c : cases) {
            int width = 0;
            WhenModal<QMessageBox>([&](QMessageBox& box) {
                width = box.width();
                box.button(box.standardButtons() & QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::Yes)
                    ->click();
            });
            gui::QtMessages messages;
            messages.Show(c.text, c.caption, c.buttons, c.icon);
            const int needed = std::max(
                title.horizontalAdvance(QString::fromLatin1(c.caption)) + titleBarButtons, narrowest);
            QVERIFY2(width >= needed,
                     qPrintable(QStringLiteral("\"%1\": %2 < %3").arg(c.caption).arg(width).arg(needed)));
        }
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

    void SeveralPatternsAreListedTogetherThenEveryFile() {
        testing_support::TempDir dir(true);
        testing_support::WriteBytes(dir.File("pubmed.nbib"), "");
        gui::QtFileNames names;
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            QCOMPARE(
                dialog.nameFilters(),
                (QStringList{"*.lit *.txt *.nbib (*.lit *.LIT *.txt *.TXT *.nbib *.NBIB)", "All files (*)"}));
            dialog.selectFile(QStringLiteral("pubmed.nbib"));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        auto chosen = names.Choose(platform::FileMode::Open, "*.lit;*.txt;*.nbib");
        QVERIFY(chosen.has_value());
        QCOMPARE(QFileInfo(QString::fromStdString(*chosen)).fileName(), QStringLiteral("pubmed.nbib"));
    }

    // Offscreen there is no native chooser: the program's own window comes, and it
    // stays open while the program's checks refuse the name typed.
    void WithoutANativeChooserTheOwnWindowChecksTheName() {
        testing_support::TempDir dir(true);
        testing_support::WriteBytes(dir.File("refs.rdx"), "old");
        gui::QtFileNames names;
        QStringList told;
        bool stayedOpen = true;
        auto answer = [&](QMessageBox::StandardButton button) {
            WhenModal<QMessageBox>([&told, button](QMessageBox& box) {
                told << box.text();
                box.button(button)->click();
            });
        };
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            QVERIFY(!dialog.testAttribute(Qt::WA_DontShowOnScreen));
            auto* edit = gui_test::Child<QLineEdit>(dialog, "fileNameEdit");
            QVERIFY(edit && edit->isVisible());
            auto type = [&](const char* name) {
                edit->setText(QString::fromLatin1(name));
                QMetaObject::invokeMethod(&dialog, "accept");
                stayedOpen = stayedOpen && dialog.isVisible();
            };
            answer(QMessageBox::Ok);
            type("gone.lit");
            type("*.txt");  // a pattern lists what it matches
            QCOMPARE(dialog.nameFilters().first(), QStringLiteral("*.txt (*.txt *.TXT)"));
            edit->setText(QStringLiteral("refs.rdx"));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        auto opened = names.Choose(platform::FileMode::Open, "*.rdx");
        QVERIFY(stayedOpen);
        QCOMPARE(told, QStringList{"gone.lit\nFile not found.\nCheck the file name and try again."});
        QVERIFY(opened &&
                QFileInfo(QString::fromStdString(*opened)).fileName() == QStringLiteral("refs.rdx"));

        told.clear();
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            dialog.selectFile(QStringLiteral("refs.rdx"));
            answer(QMessageBox::No);
            QMetaObject::invokeMethod(&dialog, "accept");
            stayedOpen = stayedOpen && dialog.isVisible();
            answer(QMessageBox::Yes);
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        auto saved = names.Choose(platform::FileMode::Save, "*.rdx");
        QVERIFY(stayedOpen);
        const QString question = QStringLiteral("refs.rdx already exists.\nDo you want to replace it?");
        QCOMPARE(told, (QStringList{question, question}));
        QVERIFY(saved && QFileInfo(QString::fromStdString(*saved)).fileName() == QStringLiteral("refs.rdx"));
    }

    // A native chooser is gone before the program sees its name; a name the checks
    // refuse brings the chooser back at that name. Standing in for one: the window
    // taken off the screen, as Qt does when a native chooser shows instead.
    void ANativeChoosersNameGetsTheSameChecksAndTheChooserComesAgain() {
        testing_support::TempDir dir(true);
        testing_support::WriteBytes(dir.File("refs.rdx"), "old");
        gui::QtFileNames names;
        QStringList told;
        QString reopenedAt;
        QString reopenedFilter;
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            dialog.setAttribute(Qt::WA_DontShowOnScreen);
            dialog.selectFile(QStringLiteral("refs.rdx"));
            WhenModal<QMessageBox>([&](QMessageBox& box) {
                told << box.text();
                box.button(QMessageBox::No)->click();
            });
            WhenModal<QFileDialog>([&](QFileDialog& again) {
                reopenedAt = again.selectedFiles().value(0);
                reopenedFilter = again.nameFilters().value(0);
                again.reject();
            });
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        QVERIFY(!names.Choose(platform::FileMode::Save, "*.rdx").has_value());
        QCOMPARE(told, QStringList{"refs.rdx already exists.\nDo you want to replace it?"});
        QCOMPARE(QFileInfo(reopenedAt).fileName(), QStringLiteral("refs.rdx"));
        QCOMPARE(reopenedFilter, QStringLiteral("*.rdx (*.rdx *.RDX)"));
    }

    void AFileNameOfAnyLengthIsHandedBackWhole() {
        testing_support::TempDir dir(true);
        // Deeper than any fixed buffer of old: three folders of 100 characters each.
        std::filesystem::path folder = dir.Path();
        for (char c : {'a', 'b', 'c'}) folder /= std::string(100, c);
        std::filesystem::create_directories(folder);
        const std::string full = (folder / (std::string(60, 'n') + ".rdx")).string();
        for (platform::FileMode mode : {platform::FileMode::Save, platform::FileMode::Open}) {
            if (mode == platform::FileMode::Open) testing_support::WriteBytes(full, "");
            gui::QtFileNames names;
            WhenModal<QFileDialog>([&](QFileDialog& dialog) {
                dialog.selectFile(QString::fromStdString(full));
                QMetaObject::invokeMethod(&dialog, "accept");
            });
            auto chosen = names.Choose(mode, "");
            QVERIFY(chosen.has_value());
            QCOMPARE(QString::fromStdString(*chosen), QString::fromStdString(full));
        }
    }

    void TheClipboardCarriesAnsiTextWithItsLineBreaks() {
        gui::QtClipboard clipboard;
        clipboard.SetText("Smith J. Caf\xE9.\r\nLancet");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Smith J. Caf\u00e9.\nLancet"));
        QCOMPARE(clipboard.Text(), std::string("Smith J. Caf\xE9.\r\nLancet"));
    }

    // A word processor takes the HTML with its raised and slanted text, a plain editor the text.
    void TheRichClipboardCarriesTheTextAndItsHtml() {
        gui::QtClipboard clipboard;
        clipboard.SetRichText("M\xFCller K. Growth^1", "M\xFCller K. <em>Growth</em><sup>1</sup>");
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasText() && data->hasHtml());
        QCOMPARE(data->text(), QStringLiteral("M\u00fcller K. Growth^1"));
        QCOMPARE(data->html(), QStringLiteral("M\u00fcller K. <em>Growth</em><sup>1</sup>"));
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
        ProbeDialog dialog(logic, [] { throw record::IoError(5, "refs.rdx", "read"); });
        WhenModal<ProbeDialog>(
            [](ProbeDialog& shown) { gui_test::Child<QPushButton>(shown, "button1")->click(); });
        bool thrown = false;
        try {
            dialog.RunModal();
        } catch (const record::IoError& error) {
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
