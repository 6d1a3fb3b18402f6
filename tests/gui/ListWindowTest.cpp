// The list window as the user meets it: opened on a database, clicked, typed in,
// its menu used, closed with Escape.

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "ModalHelper.h"
#include "TestFiles.h"
#include "gui/RefdexApplication.h"
#include "record/FixedText.h"
#include "record/ReferenceDatabase.h"
#include "styles/StyleBox.h"

using gui_test::Child;
using projects::ListMenuItem;
using shell::Command;

// Runs the whole application object on a five-record database in a temporary folder and drives its
// list window with real mouse and key events, menu actions and commands. Before each test init
// builds the folder, the application and the open database, and cleanup takes them down again.
// Tests get the list through Open, act on it, and read the outcome from the main window's authors
// field, the clipboard, the window flags or the program's state. An export that has to write
// something needs LoadDefaultStyle first.
class ListWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The database is put straight into the editing state, with no file dialog. It has to be open
    // before the caption and the first record are shown, and the list's title is later expected to
    // carry the same path.
    void init() {
        dir_ = std::make_unique<testing_support::TempDir>(true);
        app_ = std::make_unique<gui::RefdexApplication>(QString::fromStdString(dir_->File("refdexor.conf")));
        std::vector<record::ReferenceRecord> records;
        // Stored order differs from list order on purpose of the checks: "Smith JM, Jones" is
        // record 2 counted from 0 but the last of the sorted lines, row 4. Mixed case shows that
        // sorting ignores it, with "jonas K" before "Jones AB".
        for (const char* authors : {"Jones AB, Smith", "adams C", "Smith JM, Jones", "jonas K", "Brown"})
            records.push_back(
                testing_support::MakeRecord({.authors = authors, .title = "T", .year = "1990"}));
        testing_support::WriteDatabase(dir_->File("refs.rdx"), records);
        core::EditingState& editing = app_->Program().editing;
        editing.database = record::OpenDatabase(dir_->File("refs.rdx"));
        QVERIFY(editing.database);
        core::SetMainCaption(editing, app_->Program().port.view, dir_->File("refs.rdx"));
        core::ShowRecord(editing, app_->Program().port);
        app_->Window().show();
    }
    // The application goes first, since it still holds the database that lies in the folder.
    void cleanup() {
        app_.reset();
        dir_.reset();
    }

    void OpensAsAnOwnedTopLevelWindowThatStaysOnTop() {
        gui::ListBox* window = Open();
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindow());
        // A parent together with isWindow() makes it an owned window: it has a frame of its own
        // yet belongs to the main window. Not being modal, it leaves the main window usable.
        QCOMPARE(window->parentWidget(), &app_->Window());
        QVERIFY(!window->isModal());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!window->windowIcon().isNull());
        QCOMPARE(window->windowTitle(),
                 QStringLiteral("RefdexView   ") + QString::fromStdString(dir_->File("refs.rdx")));
        QVERIFY(window->MenuAction(ListMenuItem::StayOnTop)->isChecked());
        // A line shows the authors only up to the first comma, so "Jones AB, Smith" becomes "Jones
        // AB".
        QCOMPARE(Lines(window), (QStringList{"adams C(1990) : T", "Brown(1990) : T", "jonas K(1990) : T",
                                             "Jones AB(1990) : T", "Smith JM(1990) : T"}));
    }

    void TheMenuHasItsItemsAsWritten() {
        gui::ListBox* window = Open();
        auto* bar = Child<QMenuBar>(*window, "RDXVIEWMENU");
        QVERIFY(bar);
        QCOMPARE(bar->actions().size(), 1);
        QCOMPARE(bar->actions()[0]->text(), QStringLiteral("&RefdexView_Options"));
        QStringList items;
        for (QAction* action : bar->actions()[0]->menu()->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // Texts are compared exactly, including the two spaces in "Hide  Main Window"; separators
        // appear as "-".
        QCOMPARE(items, (QStringList{"Export Reference", "Export To File...", "Close Export File", "-",
                                     "Show Main Window", "Hide  Main Window", "Stay on Top", "-",
                                     "Close RefdexView"}));
    }

    // The way a user works from the list alone: pick a line, hide the main window,
    // export from the list's menu, bring the main window back.
    void WorkingFromTheListAlone() {
        LoadDefaultStyle();
        gui::ListBox* window = Open();
        QListView* list = window->List();
        // visualRect answers in viewport coordinates, which is why the clicks go to the viewport
        // and not to the list itself.
        QPoint smith = list->visualRect(list->model()->index(4, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, smith);
        window->MenuAction(ListMenuItem::HideMainWindow)->trigger();
        QVERIFY(!app_->Window().isVisible());
        window->MenuAction(ListMenuItem::ExportReference)->trigger();
        QVERIFY2(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Smith JM")),
                 qPrintable(QGuiApplication::clipboard()->text()));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, smith);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, smith);
        QVERIFY(app_->Window().isVisible());
        QCOMPARE(Authors(), QStringLiteral("Smith JM, Jones"));
    }

    // The list by keyboard: Return does what a double click does, and the main window's
    // key exports the reference from the list.
    void ReturnAndTheExportKeyWorkFromTheList() {
        LoadDefaultStyle();
        gui::ListBox* window = Open();
        window->MenuAction(ListMenuItem::HideMainWindow)->trigger();
        QListView* list = window->List();
        // Emptied first, so that text left by an earlier export cannot satisfy the check below.
        QGuiApplication::clipboard()->clear();
        ActivateList(*window);
        // End moves to the last line, row 4, and the authors field follows although the main
        // window is hidden.
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(Authors(), QStringLiteral("Smith JM, Jones"));
        // The shortcut is read from the main window's action, so the test holds if the key is
        // changed. It is sent to the list while the main window is hidden.
        QTest::keySequence(list, app_->Window().ActionFor(Command::ExportReferenceNote)->shortcut());
        QVERIFY2(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Smith JM")),
                 qPrintable(QGuiApplication::clipboard()->text()));

        ActivateList(*window);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(app_->Window().isVisible());
    }

    void ExportItemsReachTheMainWindowsCommands() {
        gui::ListBox* window = Open();
        bool told = false;
        // The answer is arranged before the trigger, because the box holds the trigger until it is
        // closed. The flag then proves that a box really came up.
        gui_test::WhenModal<QMessageBox>(
            [](QMessageBox& box) {
                QCOMPARE(box.text(), QStringLiteral("No Export File Open!"));
                box.button(QMessageBox::Ok)->click();
            },
            &told);
        window->MenuAction(ListMenuItem::CloseExportFile)->trigger();
        QVERIFY(told);
    }

    void ClickingALineShowsItsRecordInTheMainWindow() {
        gui::ListBox* window = Open();
        QListView* list = window->List();
        QModelIndex smith = list->model()->index(4, 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(smith).center());
        QCOMPARE(Authors(), QStringLiteral("Smith JM, Jones"));
        // Row 4 of the list must lead to record 2 of the file: the row is a place in the sorted
        // order, not a record number.
        QCOMPARE(app_->Program().editing.CurrentRecord, 2);
    }

    void TypingMovesToTheFirstLineBeginningWithIt() {
        gui::ListBox* window = Open();
        QListView* list = window->List();
        list->setFocus();
        // Capitals find "jonas K" in row 2, so case is ignored.
        QTest::keyClicks(list, "JON");
        QCOMPARE(list->currentIndex().row(), 2);
        QCOMPARE(Authors(), QStringLiteral("jonas K"));
        // The letter extends what was typed to "JONE", which passes over "jonas K" and lands on
        // "Jones AB" in row 3. Taken alone, "E" would begin no line.
        QTest::keyClick(list, Qt::Key_E);
        QCOMPARE(list->currentIndex().row(), 3);
        QCOMPARE(Authors(), QStringLiteral("Jones AB, Smith"));
    }

    void HidingAndADoubleClickBringTheMainWindowBack() {
        gui::ListBox* window = Open();
        gui::MainWindow& main = app_->Window();
        // A place unlike a default one, to show that hiding and showing again puts the window back
        // exactly where the user had it.
        const QRect userPlace(120, 90, 640, 560);
        main.setGeometry(userPlace);
        window->MenuAction(ListMenuItem::HideMainWindow)->trigger();
        QVERIFY(!main.isVisible());
        QVERIFY(window->isVisible());
        QVERIFY(main.ActionFor(Command::HideMainWindow)->isChecked());

        QListView* list = window->List();
        QPoint line = list->visualRect(list->model()->index(1, 0)).center();
        // A double click arrives as a click followed by the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line);
        QVERIFY(main.isVisible());
        QCOMPARE(main.geometry(), userPlace);
        QVERIFY(!main.ActionFor(Command::HideMainWindow)->isChecked());
        QCOMPARE(Authors(), QStringLiteral("Brown"));
    }

    // With no list open the command only records the wish and the main window stays visible.
    // Opening the list carries it out, and closing the list must undo it, or the user would be
    // left with no window at all.
    void OpeningWithHideMainWindowHidesItAndClosingShowsIt() {
        app_->Program().Perform(Command::HideMainWindow);
        QVERIFY(app_->Window().isVisible());
        const QRect userPlace(200, 150, 580, 540);
        app_->Window().setGeometry(userPlace);
        gui::ListBox* window = Open();
        QVERIFY(!app_->Window().isVisible());
        QVERIFY(window->isVisible());
        window->MenuAction(ListMenuItem::CloseRefdexView)->trigger();
        QVERIFY(app_->Window().isVisible());
        QCOMPARE(app_->Window().geometry(), userPlace);
        QVERIFY(!app_->Program().list.Open);
    }

    void StayOnTopTurnsTheHintOffAndOn() {
        gui::ListBox* window = Open();
        QAction* stay = window->MenuAction(ListMenuItem::StayOnTop);
        stay->trigger();
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(!stay->isChecked());
        // Qt hides a widget when its window flags are changed through setWindowFlags, so
        // visibility is checked after each switch.
        QVERIFY(window->isVisible());
        stay->trigger();
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(stay->isChecked());
        QVERIFY(window->isVisible());
    }

    void EscapeClosesAndTheListOpensAgain() {
        // QPointer turns null when the window is destroyed, so the test can look at it afterwards
        // without touching a dead object.
        QPointer<gui::ListBox> window = Open();
        QTest::keyClick(window->List(), Qt::Key_Escape);
        QVERIFY(!app_->Program().list.Open);
        // A deletion put off with deleteLater happens only when its event is handled; sending
        // those events here lets the next line see the result.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QVERIFY(Open() != nullptr);
    }

    void NewClosesTheList() {
        QPointer<gui::ListBox> window = Open();
        app_->Program().editing.IsNewItem = false;
        // Set up before the command, since a message box would otherwise wait for an answer that
        // no one gives.
        gui_test::WhenModal<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
        app_->Program().Perform(Command::New);
        QVERIFY(!app_->Program().list.Open);
        QVERIFY(app_->ListWindow().Window() == nullptr);
    }

private:
    // A style file of one style, so that an export has something to write.
    void LoadDefaultStyle() {
        styles::StyleFile styleFile;
        styleFile.Create(styles::kStyleFileName);
        styles::StyleRecord style = styles::NewStyleRecord();
        record::SetField(style.StyleName, "DEFAULT");
        styleFile.WriteStyle(0, style);
        styles::LoadStyleBox(app_->Program().styles, app_->Program().port);
    }
    // The list with the keyboard focus, as the user's keys need it.
    static void ActivateList(gui::ListBox& window) {
        window.activateWindow();
        // qFail marks the running test as failed but does not leave this function, so the focus is
        // still set afterwards.
        if (!QTest::qWaitForWindowActive(&window))
            QTest::qFail("the list window is not active", __FILE__, __LINE__);
        window.List()->setFocus();
    }
    // Goes through the same command dispatch as the program. The pointer belongs to the
    // application and goes stale once the list closes, hence the QPointer in tests that close it.
    gui::ListBox* Open() {
        app_->Program().Perform(Command::ButtonRdxview);
        return app_->ListWindow().Window();
    }
    // Reads the model and not the screen, so lines scrolled out of view count too.
    static QStringList Lines(gui::ListBox* window) {
        QStringList lines;
        QAbstractItemModel* model = window->List()->model();
        for (int row = 0; row < model->rowCount(); ++row) lines << model->index(row, 0).data().toString();
        return lines;
    }
    QString Authors() { return Child<QPlainTextEdit>(app_->Window(), "edit111")->toPlainText(); }

    std::unique_ptr<testing_support::TempDir> dir_;
    std::unique_ptr<gui::RefdexApplication> app_;
};

QTEST_MAIN(ListWindowTest)
#include "ListWindowTest.moc"
