// The whole desktop program in one piece: start-up as the user sees it, and the main
// window's controls reaching the program's commands and dialogs.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "ModalHelper.h"
#include "TestFiles.h"
#include "gui/RefdexApplication.h"
#include "gui/chrome/PopupWidget.h"
#include "record/FixedText.h"
#include "record/ReferenceRecord.h"

using gui_test::Child;
using gui_test::WhenModal;
using shell::Command;

namespace {

// Answers the next message box, after checking its text.
void AnswerMessage(const QString& text, QMessageBox::StandardButton answer = QMessageBox::Ok,
                   bool* seen = nullptr) {
    // Arms a handler and returns at once, so it must be called before the action that opens the
    // box. The text and answer are captured by value because the lambda runs after this function
    // has returned. Pass `seen` to learn whether a box came up.
    WhenModal<QMessageBox>(
        [text, answer](QMessageBox& box) {
            QCOMPARE(box.text(), text);
            box.button(answer)->click();
        },
        seen);
}

// The texts of the popups as they were painted, in order.
class PopupPaints : public QObject {
public:
    // A filter on the application sees the events of popups created later as well, so the test
    // needs no pointer to them. Create this object after start-up, or popups from that phase are
    // recorded too.
    PopupPaints() { qApp->installEventFilter(this); }
    ~PopupPaints() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only paint events count: a text that was set but replaced before the next repaint never
        // reached the user and is not listed. A popup painted twice with the same text appears
        // twice.
        if (event->type() == QEvent::Paint)
            if (auto* popup = qobject_cast<guichrome::PopupWidget*>(watched)) texts << popup->Text();
        // False lets the event travel on, so the popup still paints itself.
        return false;
    }
};

// Expects the next dialog by its name and closes it as Cancel would.
void CloseDialog(const char* name, bool* seen) {
    // The lambda keeps the bare `name` pointer until the dialog appears, so the caller must pass a
    // string that lives that long; the tests pass literals.
    WhenModal<QDialog>(
        [name](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QString::fromLatin1(name));
            dialog.close();
        },
        seen);
}

}  // namespace

// Each test runs a complete program on its own folder and configuration file. Start and many
// commands block in a modal dialog, so the answers are armed first with WhenModal or its wrappers,
// and the flag they set is checked afterwards to prove that the dialog really came.
class ProgramWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // Tests hand relative names such as "refs.rdx" to Start and read the results through
        // dir_->File, so they count on this folder being the current one.
        dir_ = std::make_unique<testing_support::TempDir>(true);
        program_ =
            std::make_unique<gui::RefdexApplication>(QString::fromStdString(dir_->File("refdexor.conf")));
    }
    void cleanup() {
        // The program goes first, while the folder with its files still exists.
        program_.reset();
        dir_.reset();
    }

    void StartShowsTheAboutBoxThenCreatesTheStyleFile() {
        bool about = false;
        bool styleFile = false;
        WhenModal<QDialog>(
            [&](QDialog& box) {
                QCOMPARE(box.objectName(), QStringLiteral("About"));
                // The style file message follows the About box, so its answer is armed inside the
                // About handler, before the click that lets the start-up continue.
                AnswerMessage(QStringLiteral("StyleFile Not Found, creating one"), QMessageBox::Ok,
                              &styleFile);
                Child<QPushButton>(box, "button1")->click();
            },
            &about);
        QVERIFY(program_->Start({}));
        QVERIFY(about);
        QVERIFY(styleFile);
        gui::MainWindow& window = program_->Window();
        QVERIFY(window.isVisible());
        QCOMPARE(Child<QLabel>(window, "static660")->text(), QStringLiteral("NEW"));
        QCOMPARE(Child<QLabel>(window, "static661")->text(), QStringLiteral("NONE"));
        auto* styles = Child<QComboBox>(window, "combo166");
        // Without starter styles the new file holds no style: the list offers "NEW STYLE" alone,
        // and index -1 means nothing is chosen.
        QCOMPARE(styles->count(), 1);
        QCOMPARE(styles->itemText(0), QStringLiteral("NEW STYLE"));
        QCOMPARE(styles->currentIndex(), -1);
    }

    // How New Instance starts its copy (--minimized): the start-up runs as ever, About box
    // first, under a minimised main window.
    void AMinimisedStartShowsTheMainWindowMinimised() {
        bool about = false;
        WhenModal<QDialog>(
            [](QDialog& box) {
                AnswerMessage(QStringLiteral("StyleFile Not Found, creating one"), QMessageBox::Ok);
                Child<QPushButton>(box, "button1")->click();
            },
            &about);
        // Has to come before Start, which shows the window.
        program_->StartMinimised();
        QVERIFY(program_->Start({}));
        QVERIFY(about);
        // Qt counts a minimised window as visible, so both checks are needed: the window was
        // shown, and it was shown minimised.
        QVERIFY(program_->Window().isVisible());
        QVERIFY(program_->Window().isMinimized());
    }

    void AMissingStyleFileIsMadeFromTheInstalledStarterStyles() {
        // Set between construction and Start, because the missing style file is created during
        // Start.
        program_->Program().styles.starterStyles = STARTER_STYLES;
        bool styleFile = false;
        WhenModal<QDialog>([&styleFile](QDialog& box) {
            AnswerMessage(QStringLiteral("StyleFile Not Found, creating one"), QMessageBox::Ok, &styleFile);
            Child<QPushButton>(box, "button1")->click();
        });
        QVERIFY(program_->Start({}));
        QVERIFY(styleFile);
        // The new file must be a byte-for-byte copy of the starter styles.
        QCOMPARE(testing_support::ReadBytes("refdexg.sty"), testing_support::ReadBytes(STARTER_STYLES));
        auto* styles = Child<QComboBox>(program_->Window(), "combo166");
        QVERIFY(styles->count() > 3);
        QCOMPARE(styles->itemText(0), QStringLiteral("NEW STYLE"));
        // In contrast to the empty file in the first test, a style is chosen right away, though
        // "NEW STYLE" stands first in the list.
        QCOMPARE(styles->currentText(), QStringLiteral("DEFAULT"));
    }

    void TheWindowsControlsReachTheProgram() {
        StartQuietly();
        gui::MainWindow& window = program_->Window();
        bool seen = false;

        AnswerMessage(QStringLiteral("Sorry, No File Open"), QMessageBox::Ok, &seen);
        QTest::mouseClick(Child<QWidget>(window, "button902"), Qt::LeftButton);
        QVERIFY2(seen, "Find button");

        AnswerMessage(QStringLiteral("Sorry, No File Open"), QMessageBox::Ok, &seen);
        // Qt delivers shortcuts only in the active window, so F3 would go unnoticed without this
        // wait.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_F3);
        QVERIFY2(seen, "F3");

        CloseDialog("About", &seen);
        window.ActionFor(Command::About)->trigger();
        QVERIFY2(seen, "About");

        CloseDialog("SOURCE", &seen);
        QTest::mouseClick(Child<QWidget>(window, "button163"), Qt::LeftButton);
        QVERIFY2(seen, "Source");

        // Choosing "NEW STYLE" opens the style editor at once.
        CloseDialog("STYLEEDIT", &seen);
        // activated is the signal for a choice made by the user. Setting the index from code does
        // not emit it, so the test emits it directly.
        emit Child<QComboBox>(window, "combo166")->activated(0);
        QVERIFY2(seen, "NEW STYLE");

        window.ActionFor(Command::ButtonHelp)->trigger();
        QCOMPARE(window.ActionFor(Command::ButtonHelp)->text(), QStringLiteral("Button Help On"));
    }

    void ExitClosesTheWindow() {
        StartQuietly();
        gui::MainWindow& window = program_->Window();
        // The typed text is what makes the program ask; No then lets the window close without
        // storing it.
        QTest::keyClicks(Child<QWidget>(window, "edit111"), "Typed");
        bool asked = false;
        AnswerMessage(QStringLiteral("Do you want to save?"), QMessageBox::No, &asked);
        window.ActionFor(Command::Exit)->trigger();
        // Checked apart from the closing, since a window that closed without the question would
        // lose the user's text silently.
        QVERIFY(asked);
        QVERIFY(!window.isVisible());
    }

    // The user types over a stored title and presses Next: asked first, Yes stores it.
    void AnEditedTitleLeftByNextIsAskedAbout() {
        testing_support::WriteDatabase(dir_->File("refs.rdx"),
                                       {testing_support::MakeRecord({.authors = "A", .title = "Title"}),
                                        testing_support::MakeRecord({.authors = "B"})});
        StartQuietly({"refs.rdx"});
        gui::MainWindow& window = program_->Window();
        auto* title = Child<QPlainTextEdit>(window, "edit112");
        // Typing goes in at the cursor, so it is moved to the end first: "Title" becomes "Title
        // EDITED".
        title->moveCursor(QTextCursor::End);
        QTest::keyClicks(title, " EDITED");
        bool asked = false;
        AnswerMessage(QStringLiteral("Do you want to save the changes to this reference?"), QMessageBox::Yes,
                      &asked);
        Child<QAbstractButton>(window, "button912")->click();
        QVERIFY(asked);
        // Read back from disk, so the edit is known to be stored in the first record and not
        // merely shown.
        QCOMPARE(record::FieldText(testing_support::ReadDatabase(dir_->File("refs.rdx"))[0].Title),
                 std::string_view("Title EDITED"));
        // After the answer, Next still carries out its move: the boxes now show the second record.
        QCOMPARE(window.BoxText(platform::Box::Authors), std::string("B"));
    }

    // New Item over a journal article: what is saved is what the user typed, and the
    // cursor waits in Authors for each next reference.
    void ANewItemStoresOnlyWhatWasTyped() {
        // The stored article has a journal, a year and an editor, so that anything carried over
        // into the new item would show.
        testing_support::WriteDatabase(
            dir_->File("refs.rdx"),
            {testing_support::MakeRecord(
                {.authors = "A", .journal = "Lancet", .year = "1990", .editor = "Ed"})});
        StartQuietly({"refs.rdx"});
        gui::MainWindow& window = program_->Window();
        // The cursor is put elsewhere on purpose. Finding it in edit111 afterwards then proves
        // that the command moved it; the same is done before saving.
        Child<QWidget>(window, "edit114")->setFocus();
        window.ActionFor(Command::MenuNewItem)->trigger();
        QVERIFY(window.focusWidget());
        QCOMPARE(window.focusWidget()->objectName(), QStringLiteral("edit111"));
        QTest::keyClicks(window.focusWidget(), "Typed");
        Child<QWidget>(window, "edit114")->setFocus();
        window.ActionFor(Command::MenuSaveItem)->trigger();
        QCOMPARE(window.focusWidget()->objectName(), QStringLiteral("edit111"));
        auto stored = testing_support::ReadDatabase(dir_->File("refs.rdx"));
        QCOMPARE(stored.size(), 2u);
        QCOMPARE(record::FieldText(stored[1].Authors), std::string_view("Typed"));
        // With journal, year, volume and pages empty, only the separators of the source line
        // remain.
        QCOMPARE(record::ComposeSourceLine(stored[1]), std::string(" ;:"));
        QVERIFY(!record::IsBookReference(stored[1]));
    }

    // A word processor sends a reference while the user types one: both are kept, and
    // the typed one is stored as typed.
    void AReferenceSentWhileTheUserTypesKeepsBoth() {
        testing_support::WriteDatabase(dir_->File("refs.rdx"),
                                       {testing_support::MakeRecord({.authors = "A"})});
        // Start is called directly here because StartQuietly would overwrite the style file with
        // an empty one, and this test needs a real style to choose.
        testing_support::WriteBytes(dir_->File("refdexg.sty"), testing_support::ReadBytes(STARTER_STYLES));
        WhenModal<QDialog>([](QDialog& box) { Child<QPushButton>(box, "button1")->click(); });
        QVERIFY(program_->Start({"refs.rdx"}));
        // Entry 0 of the style list is "NEW STYLE", so 1 is the first real style.
        program_->Program().StyleChosen(1);
        gui::MainWindow& window = program_->Window();
        window.ActionFor(Command::MenuNewItem)->trigger();
        QTest::keyClicks(Child<QWidget>(window, "edit111"), "Typed K");
        formats::ExchangeResult sent = program_->Program().Exchange(std::string("$a.Sent J/$t.Sent title/"));
        QCOMPARE(sent.outcome, formats::ExchangeOutcome::Converted);
        // The reference sent from outside was stored, as the count of 2 shows, but the boxes still
        // hold the half-typed item and the label still says NEW.
        QCOMPARE(window.BoxText(platform::Box::Authors), std::string("Typed K"));
        QCOMPARE(Child<QLabel>(window, "static660")->text(), QStringLiteral("NEW"));
        QCOMPARE(Child<QLabel>(window, "static661")->text(), QStringLiteral("2"));
        window.ActionFor(Command::MenuSaveItem)->trigger();
        // The sent reference comes second because it was stored at once; the typed one follows
        // when the user saves.
        QCOMPARE(testing_support::AuthorsOf(dir_->File("refs.rdx")),
                 (std::vector<std::string>{"A", "Sent J", "Typed K"}));
    }

    // Shown and saved without a key pressed, a record keeps every byte: the blanks and
    // line breaks the boxes show alike, and what lies behind the end of each text.
    void AnUntouchedRecordIsSavedByteForByte() {
        // The fields mix a non-breaking space with the three line endings CR, LF and CR LF, which
        // look the same in a text box and would be lost if the boxes' text were simply written
        // back.
        record::ReferenceRecord record = testing_support::MakeRecord({.authors = "Smith\xA0J",
                                                                      .title = "one\rtwo\nthree",
                                                                      .journal = "Lancet",
                                                                      .abstract = "a\nb\r\nc\rd"});
        // The title takes 13 characters, so position 40 lies well behind its end. Rewriting the
        // field from the visible text would lose this byte.
        record.Title[40] = 'x';
        testing_support::WriteDatabase(dir_->File("refs.rdx"), {record});
        const std::string before = testing_support::ReadBytes(dir_->File("refs.rdx"));
        StartQuietly({"refs.rdx"});
        gui::MainWindow& window = program_->Window();
        // toPlainText turns a non-breaking space into an ordinary one; toRawText shows what the
        // document really holds.
        QCOMPARE(Child<QPlainTextEdit>(window, "edit111")->document()->toRawText(),
                 QStringLiteral("Smith\u00a0J"));
        window.ActionFor(Command::MenuSaveItem)->trigger();
        QCOMPARE(testing_support::ReadBytes(dir_->File("refs.rdx")), before);
    }

    // The progress popup is on the screen before the records move, and the user sees it
    // count while they do, not only once the command is over.
    void DeleteShowsItsProgressWhileItWorks() {
        // Deleting the first of 300 records leaves 299 behind it to move, enough work for the
        // progress to be painted on the way.
        std::vector<record::ReferenceRecord> records(300, testing_support::MakeRecord({.title = "kept"}));
        testing_support::WriteDatabase(dir_->File("refs.rdx"), records);
        StartQuietly({"refs.rdx"});
        // Created after StartQuietly, so the popups of start-up are not in the list and
        // "Deleting..." can be expected first.
        PopupPaints paints;
        AnswerMessage(QStringLiteral("Are You Sure?"), QMessageBox::Yes);
        program_->Window().ActionFor(Command::DeleteRecord)->trigger();
        QVERIFY(!paints.texts.isEmpty());
        QCOMPARE(paints.texts.front(), QStringLiteral("Deleting..."));
        QVERIFY2(paints.texts.filter(QStringLiteral("Shuffling Record")).size() >= 1,
                 qPrintable(paints.texts.join(u'|')));
        QCOMPARE(testing_support::ReadDatabase(dir_->File("refs.rdx")).size(), 299u);
    }

    // "Saving Item..." shows small and undecorated over the main window's lower edge, not
    // over the boxes the user reads.
    void TheStatusPopupStandsOverTheMainWindowsLowerEdge() {
        testing_support::WriteDatabase(dir_->File("refs.rdx"),
                                       {testing_support::MakeRecord({.title = "kept"})});
        StartQuietly({"refs.rdx"});
        gui::MainWindow& window = program_->Window();
        // A fixed size gives the limits below their numbers: the popup must be lower than 520 / 4
        // = 130 pixels, and its bottom must lie under the window's centre, at y = 339 for a window
        // from 80 to 599.
        window.setGeometry(100, 80, 560, 520);
        window.ActionFor(Command::MenuSaveItem)->trigger();
        QList<guichrome::PopupWidget*> popups;
        // topLevelWidgets lists hidden windows too, hence the check for visibility. The popup is
        // still up after the command has returned.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* popup = qobject_cast<guichrome::PopupWidget*>(widget); popup && popup->isVisible())
                popups << popup;
        QCOMPARE(popups.size(), 1);
        const guichrome::PopupWidget& popup = *popups.front();
        QVERIFY(popup.windowFlags().testFlag(Qt::FramelessWindowHint));
        const QRect place = popup.geometry();
        QVERIFY2(window.geometry().contains(place), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(place.x())
                                                                   .arg(place.y())
                                                                   .arg(place.width())
                                                                   .arg(place.height())));
        QVERIFY(place.height() < window.height() / 4);
        QVERIFY(place.bottom() > window.geometry().center().y());
        for (const char* box : {"edit111", "edit112", "edit113"}) {
            const auto* edit = Child<QPlainTextEdit>(window, box);
            // The popup's geometry is in screen coordinates, so the position of each box is mapped
            // to the screen before the two are compared.
            const QRect boxPlace(edit->mapToGlobal(QPoint(0, 0)), edit->size());
            QVERIFY2(!place.intersects(boxPlace), box);
        }
    }

private:
    // Starts with a style file in place and the About box answered.
    void StartQuietly(const std::vector<std::string>& arguments = {}) {
        // An empty style file is enough to keep the "StyleFile Not Found" message away, so the
        // About box is the only dialog left to answer.
        testing_support::WriteBytes(dir_->File("refdexg.sty"), "");
        WhenModal<QDialog>([](QDialog& box) { Child<QPushButton>(box, "button1")->click(); });
        QVERIFY(program_->Start(arguments));
    }

    std::unique_ptr<testing_support::TempDir> dir_;
    std::unique_ptr<gui::RefdexApplication> program_;
};

QTEST_MAIN(ProgramWindowTest)
#include "ProgramWindowTest.moc"
