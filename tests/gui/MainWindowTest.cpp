// The main window: its menu and toolbar as the command table gives them, the
// commands they send, and the boxes' texts as the program reads and writes them.

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

#include "ModalHelper.h"
#include "gui/dialogs/DialogParts.h"
#include "gui/port/QtDesktop.h"
#include "gui/windows/MainWindow.h"
#include "shell/MainMenu.h"
#include "shell/Program.h"

using gui_test::Child;
using platform::Box;
using shell::Command;

namespace {

QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

int Id(Command command) { return static_cast<int>(command); }

// The events a drag of `data` over the box and its drop send.
void DragAndDrop(QPlainTextEdit& box, const QMimeData* data) {
    const QPoint at(5, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &drop);
}

// Each menu item of `items` is the action of the window's menu with its text and number.
void CheckItems(QMenu& menu, const std::vector<shell::MenuItem>& items, int& checked) {
    QList<QAction*> actions = menu.actions();
    QCOMPARE(actions.size(), static_cast<qsizetype>(items.size()));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const shell::MenuItem& item = items[static_cast<std::size_t>(i)];
        QAction* action = actions[i];
        if (item.IsSeparator()) {
            QVERIFY(action->isSeparator());
        } else if (item.IsPopup()) {
            QVERIFY(action->menu());
            QCOMPARE(action->text(), Text(item.text));
            CheckItems(*action->menu(), item.items, checked);
        } else {
            QCOMPARE(action->text(), Text(item.text));
            QCOMPARE(action->data().toInt(), Id(item.command));
            QCOMPARE(action->isEnabled(), shell::Program::Available(item.command));
            ++checked;
        }
    }
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window_ = std::make_unique<gui::MainWindow>();
        window_->EnableCommands(&shell::Program::Available);
    }
    void cleanup() { window_.reset(); }

    void HasEveryMenuItemWithItsNumber() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("REFDEXOR"));
        QList<QAction*> popups = window_->menuBar()->actions();
        const auto& menu = shell::MainMenu();
        QCOMPARE(popups.size(), static_cast<qsizetype>(menu.size()));
        int checked = 0;
        for (std::size_t i = 0; i < menu.size(); ++i) {
            // The titles keep their trailing blanks.
            QCOMPARE(popups[static_cast<qsizetype>(i)]->text(), Text(menu[i].title));
            CheckItems(*popups[static_cast<qsizetype>(i)]->menu(), menu[i].items, checked);
        }
        QCOMPARE(checked, 45);
        QCOMPARE(popups[0]->text(), QStringLiteral("&File     "));
        QList<QAction*> project = popups[4]->menu()->actions();
        QCOMPARE(project.last()->text(), QStringLiteral("Batch Convert..."));
        QCOMPARE(project[project.size() - 2]->text(), QStringLiteral("Export Project..."));
        QCOMPARE(popups[5]->text(), QStringLiteral("&Refdexgraphy    "));
        // The exchange formats follow the three downloads.
        QStringList imports;
        for (QAction* action : popups[3]->menu()->actions()) imports << action->text();
        QCOMPARE(imports, (QStringList{"NLM Format...", "PsycLit Database...", "BRS Colleague...", "RIS...",
                                       "BibTeX..."}));
    }

    void MenuItemsSendTheirCommand() {
        QSignalSpy spy(window_.get(), &gui::MainWindow::commandRequested);
        int sent = 0;
        for (QAction* action : window_->findChildren<QAction*>()) {
            if (action->data().isNull() || !action->isEnabled()) continue;
            action->trigger();
            ++sent;
            QCOMPARE(spy.size(), sent);
            QCOMPARE(spy.last().at(0).toInt(), action->data().toInt());
        }
        QVERIFY(sent > 0);
    }

    void ToolbarButtonsSendTheirCommandInTheirRows() {
        window_->show();
        QSignalSpy spy(window_.get(), &gui::MainWindow::commandRequested);
        const std::vector<std::vector<int>> rows = {{904, 905, 910, 908, 909, 915, 906, 903, 902, 901},
                                                    {913, 911, 912, 914}};
        for (const std::vector<int>& row : rows) {
            int rowTop = -1;
            int previousRight = -1;
            for (int id : row) {
                auto* face = Child<QAbstractButton>(*window_, ("button" + std::to_string(id)).c_str());
                QVERIFY2(face, std::to_string(id).c_str());
                // Left to right in one row.
                QPoint at = face->mapTo(window_.get(), QPoint(0, 0));
                if (rowTop >= 0) QCOMPARE(at.y(), rowTop);
                rowTop = at.y();
                QVERIFY(at.x() > previousRight);
                previousRight = at.x() + face->width();
                Command command = static_cast<Command>(id);
                QCOMPARE(face->isEnabled(), shell::Program::Available(command));
                if (!face->isEnabled()) continue;
                QTest::mouseClick(face, Qt::LeftButton);
                QCOMPARE(spy.last().at(0).toInt(), id);
            }
        }
        auto* top = Child<QWidget>(*window_, "button904");
        auto* bottom = Child<QWidget>(*window_, "button913");
        QVERIFY(top->mapTo(window_.get(), QPoint()).y() < bottom->mapTo(window_.get(), QPoint()).y());
    }

    void TheMouseOverAButtonAsksForItsHelp() {
        QSignalSpy spy(window_.get(), &gui::MainWindow::buttonHelpRequested);
        window_->show();
        QWidget* button = Child<QWidget>(*window_, "button905");
        QTest::mouseMove(button, QPoint(5, 5));
        // Every movement asks again; the button help shows each button once.
        QVERIFY(!spy.isEmpty());
        for (const QList<QVariant>& request : spy) QCOMPARE(request.at(0).toInt(), 905);
    }

    void F3SendsItsNumber() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QSignalSpy spy(window_.get(), &gui::MainWindow::commandRequested);
        QTest::keyClick(window_.get(), Qt::Key_F3);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.last().at(0).toInt(), Id(Command::F3Key));
    }

    void KeysReachTheirCommandsWhileABoxIsEdited_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<int>("command");
        QTest::newRow("Open") << (Qt::CTRL | Qt::Key_O) << Id(Command::Open);
        QTest::newRow("Save Item") << (Qt::CTRL | Qt::Key_S) << Id(Command::MenuSaveItem);
        QTest::newRow("Save As") << (Qt::CTRL | Qt::SHIFT | Qt::Key_S) << Id(Command::SaveAs);
        QTest::newRow("New Item") << (Qt::CTRL | Qt::Key_N) << Id(Command::MenuNewItem);
        QTest::newRow("Find") << (Qt::CTRL | Qt::Key_F) << Id(Command::MenuFind);
        QTest::newRow("Print") << (Qt::CTRL | Qt::Key_P) << Id(Command::PrintReferences);
        QTest::newRow("Exit") << (Qt::CTRL | Qt::Key_Q) << Id(Command::Exit);
        QTest::newRow("Help") << QKeyCombination(Qt::Key_F1) << Id(Command::Help);
        QTest::newRow("Export to Reference Note")
            << (Qt::CTRL | Qt::Key_E) << Id(Command::ExportReferenceNote);
        QTest::newRow("...(Smith, 1987)") << (Qt::CTRL | Qt::Key_T) << Id(Command::InTextAuthorYear);
        QTest::newRow("...Smith (1987)")
            << (Qt::CTRL | Qt::SHIFT | Qt::Key_T) << Id(Command::InTextAuthorThenYear);
        QTest::newRow("RefdexView") << (Qt::CTRL | Qt::Key_R) << Id(Command::RefdexView);
        QTest::newRow("New Project") << (Qt::CTRL | Qt::SHIFT | Qt::Key_N) << Id(Command::NewProject);
        QTest::newRow("previous") << (Qt::ALT | Qt::Key_Left) << Id(Command::ButtonPrevious);
        QTest::newRow("next") << (Qt::ALT | Qt::Key_Right) << Id(Command::ButtonNext);
        QTest::newRow("first") << (Qt::ALT | Qt::Key_Home) << Id(Command::ButtonFirst);
        QTest::newRow("last") << (Qt::ALT | Qt::Key_End) << Id(Command::ButtonLast);
        QTest::newRow("previous, page key") << (Qt::CTRL | Qt::Key_PageUp) << Id(Command::ButtonPrevious);
        QTest::newRow("last, page key")
            << (Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown) << Id(Command::ButtonLast);
    }
    void KeysReachTheirCommandsWhileABoxIsEdited() {
        QFETCH(QKeyCombination, key);
        QFETCH(int, command);
        window_->EnableCommands([](Command) { return true; });
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* title = Child<QPlainTextEdit>(*window_, "edit112");
        title->setPlainText(QStringLiteral("A title"));
        title->setFocus();
        QSignalSpy spy(window_.get(), &gui::MainWindow::commandRequested);
        QTest::keyClick(title, key.key(), key.keyboardModifiers());
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.last().at(0).toInt(), command);
        QCOMPARE(title->toPlainText(), QStringLiteral("A title"));
    }

    // No key is taken twice, Help's page "Keys" names every key a menu shows, and a
    // button's tip names the key of its command.
    void EveryKeyIsOneCommandsAndNamedInHelp() {
        QFile page(QStringLiteral(":/help/index.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString help = QString::fromUtf8(page.readAll());
        QSet<QKeySequence> taken;
        for (QAction* action : window_->findChildren<QAction*>()) {
            for (const QKeySequence& key : action->shortcuts()) {
                QVERIFY2(!taken.contains(key), qPrintable(key.toString()));
                taken.insert(key);
            }
            if (action->shortcut().isEmpty()) continue;
            QVERIFY2(help.contains(action->shortcut().toString(QKeySequence::PortableText)),
                     qPrintable(action->text() + " " + action->shortcut().toString()));
        }
        for (QShortcut* shortcut : window_->findChildren<QShortcut*>()) {
            QVERIFY2(!taken.contains(shortcut->key()), qPrintable(shortcut->key().toString()));
            taken.insert(shortcut->key());
        }
        QCOMPARE(Child<QWidget>(*window_, "button915")->toolTip(),
                 QStringLiteral("Export Reference (Ctrl+E)"));
        QCOMPARE(Child<QWidget>(*window_, "button911")->toolTip(),
                 QStringLiteral("Previous Reference (Alt+Left)"));
        QCOMPARE(Child<QWidget>(*window_, "button901")->toolTip(),
                 QStringLiteral("Open Rdxview Window (Ctrl+R)"));
    }

    // Alt and a letter reach every menu and the Journal Style box, each its own letter.
    void EveryMenuAndTheStyleBoxHaveTheirOwnMnemonic() {
        QStringList texts;
        for (QAction* popup : window_->menuBar()->actions()) texts << popup->text();
        texts << Child<QLabel>(*window_, "static165")->text();
        QSet<QKeySequence> letters;
        for (const QString& text : texts) {
            const QKeySequence letter = QKeySequence::mnemonic(text);
            QVERIFY2(!letter.isEmpty() && !letters.contains(letter), qPrintable(text));
            letters.insert(letter);
        }
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* title = Child<QPlainTextEdit>(*window_, "edit112");
        title->setFocus();
        QTest::keyClick(title, Qt::Key_J, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), Child<QWidget>(*window_, "combo166"));
    }

    void ARecordKeyIsOffWhileItsButtonIs() {
        window_->EnableCommands([](Command command) { return command != Command::ButtonNext; });
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QSignalSpy spy(window_.get(), &gui::MainWindow::commandRequested);
        QTest::keyClick(window_.get(), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(spy.size(), 0);
    }

    void ScreenReadersNameTheBoxesAndButtons() {
        const std::pair<const char*, QString> named[] = {{"edit111", "Authors"},
                                                         {"edit112", "Title"},
                                                         {"edit113", "Source"},
                                                         {"edit114", "Abstract"},
                                                         {"combo166", "Journal Style"}};
        for (const auto& [name, accessible] : named)
            QCOMPARE(Child<QWidget>(*window_, name)->accessibleName(), accessible);
        for (const chrome::ToolbarButton& button : chrome::ToolbarButtons)
            QCOMPARE(Child<QWidget>(*window_, gui::IdName("button", button.id).toLatin1().constData())
                         ->accessibleName(),
                     QString::fromLatin1(button.helpText.data(), button.helpText.size()));
    }

    // A keyboard user meets the controls as they stand: top to bottom, the button before
    // its line. The source line, which takes no typing, is passed over.
    void TabWalksTheControlsInTheirScreenOrder() {
        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        Child<QWidget>(*window_, "edit111")->setFocus();
        QStringList walked;
        for (int i = 0; i < 5; ++i) {
            walked << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(walked, (QStringList{"edit111", "edit112", "button163", "edit114", "combo166"}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edit111"));

        // An abstract typed after the title and two Tabs lands in the Abstract box.
        Child<QWidget>(*window_, "edit112")->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), "A title");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "An abstract");
        QCOMPARE(window_->BoxText(platform::Box::Abstract), std::string("An abstract"));
        QCOMPARE(window_->BoxText(platform::Box::Source), std::string());
    }

    void SourceButtonAndStyleBoxReportTheUsersChoice() {
        QSignalSpy source(window_.get(), &gui::MainWindow::sourceRequested);
        QTest::mouseClick(Child<QWidget>(*window_, "button163"), Qt::LeftButton);
        QCOMPARE(source.size(), 1);

        window_->SetStyleBox({{"NEW STYLE", 999}, {"Cell", 2}, {"DEFAULT", 0}}, 2);
        auto* box = Child<QComboBox>(*window_, "combo166");
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->currentText(), QStringLiteral("DEFAULT"));
        QSignalSpy chosen(window_.get(), &gui::MainWindow::styleChosen);
        emit box->activated(1);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.last().at(0).toInt(), 1);
    }

    void BoxesShowLineBreaksAndHandBackCrLf() {
        window_->SetBoxText(Box::Abstract, "First line\r\nR\xE9sum\xE9");
        auto* abstract = Child<QPlainTextEdit>(*window_, "edit114");
        QCOMPARE(abstract->toPlainText(), QStringLiteral("First line\nR\u00e9sum\u00e9"));
        QCOMPARE(window_->BoxText(Box::Abstract), std::string("First line\r\nR\xE9sum\xE9"));
        QVERIFY(Child<QPlainTextEdit>(*window_, "edit113")->isReadOnly());

        window_->SetLabel(platform::Label::Number, "NEW");
        window_->SetLabel(platform::Label::Count, "NONE");
        QCOMPARE(Child<QLabel>(*window_, "static660")->text(), QStringLiteral("NEW"));
        QCOMPARE(Child<QLabel>(*window_, "static661")->text(), QStringLiteral("NONE"));
    }

    // Typing or pasting stops at the field's capacity; a line break counts as CR LF.
    void BoxesTakeNoMoreThanTheirFieldHolds_data() { BoxCapacities(); }
    void BoxesTakeNoMoreThanTheirFieldHolds() {
        QFETCH(QString, name);
        QFETCH(int, capacity);
        auto* box = window_->findChild<QPlainTextEdit*>(name);
        QVERIFY(box);
        box->setFocus();
        box->insertPlainText(QString(capacity - 3, QChar('a')));
        box->insertPlainText(QStringLiteral("b\nccc"));  // b and the line break fit, the c's do not
        Box id = static_cast<Box>(name.mid(4).toInt());
        std::string stored = window_->BoxText(id);
        QCOMPARE(static_cast<int>(stored.size()), capacity);
        QVERIFY(stored.ends_with("ab\r\n"));
        // Typing in the middle of a full box changes nothing.
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(5);
        box->setTextCursor(cursor);
        QTest::keyClicks(box, QStringLiteral("zz"));
        QCOMPARE(window_->BoxText(id), stored);
    }

    // What the user leaves alone is handed back byte for byte, however the box shows
    // it; an edited box gives its text as typed.
    void BoxesHandBackTheirTextUnchanged() {
        const std::string given = "Smith\xA0J\rone\ntwo\r\nend";
        for (Box box : {Box::Authors, Box::Title, Box::Abstract}) {
            window_->SetBoxText(box, given);
            QCOMPARE(window_->BoxText(box), given);
        }
        auto* title = Child<QPlainTextEdit>(*window_, "edit112");
        title->moveCursor(QTextCursor::End);
        title->insertPlainText(QStringLiteral("!"));
        QCOMPARE(window_->BoxText(Box::Title), std::string("Smith\xA0J\r\none\r\ntwo\r\nend!"));
        window_->SetBoxText(Box::Title, given);
        QCOMPARE(window_->BoxText(Box::Title), given);
    }

    // Nothing that offers no text reaches Qt's own insertion: an empty clipboard, and a
    // drop that carries no data at all.
    // Files dragged from a file manager come with their names as text too: dropped on a box
    // or beside it, they go to the program to open, not into the box; a web link or text
    // dropped on a box is text.
    void DroppedFilesGoToTheProgramWhereverTheyAreDropped() {
        std::vector<std::vector<std::string>> dropped;
        connect(window_.get(), &gui::MainWindow::filesDropped, this,
                [&dropped](const std::vector<std::string>& names) { dropped.push_back(names); });
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/refs.rdx")),
                       QUrl::fromLocalFile(QStringLiteral("/tmp/my list.ris")),
                       QUrl(QStringLiteral("https://example.org/a.ris"))});
        files.setText(QStringLiteral("/tmp/refs.rdx"));
        const std::vector<std::string> local = {"/tmp/refs.rdx", "/tmp/my list.ris"};
        for (const char* name : {"edit111", "edit113", "edit114"}) {
            auto* box = Child<QPlainTextEdit>(*window_, name);
            box->setPlainText(QStringLiteral("typed"));
            const std::size_t before = dropped.size();
            DragAndDrop(*box, &files);
            QCOMPARE(box->toPlainText(), QStringLiteral("typed"));
            QVERIFY2(dropped.size() == before + 1, name);
        }
        QCOMPARE(dropped, (std::vector<std::vector<std::string>>(3, local)));

        QMimeData link;
        link.setUrls({QUrl(QStringLiteral("https://example.org/a.ris"))});
        link.setText(QStringLiteral("https://example.org/a.ris"));
        auto* title = Child<QPlainTextEdit>(*window_, "edit112");
        title->clear();
        DragAndDrop(*title, &link);
        QCOMPARE(title->toPlainText(), QStringLiteral("https://example.org/a.ris"));
        QCOMPARE(dropped.size(), std::size_t{3});
    }

    void PasteAndDropWithoutTextChangeNothing() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        for (const char* name : {"edit111", "edit112", "edit114"}) {
            auto* box = Child<QPlainTextEdit>(*window_, name);
            box->setPlainText(QStringLiteral("typed"));
            box->setFocus();
            QGuiApplication::clipboard()->clear();
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            box->paste();
            QTest::mouseClick(box->viewport(), Qt::MiddleButton);
            DragAndDrop(*box, nullptr);
            QCOMPARE(box->toPlainText(), QStringLiteral("typed"));
        }
    }

    // However the text arrives, a box holds no more than its field; a cut paste is told.
    void APasteOrDropOverASelectionIsCutToTheField_data() { BoxCapacities(); }
    void APasteOrDropOverASelectionIsCutToTheField() {
        QFETCH(QString, name);
        QFETCH(int, capacity);
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* box = window_->findChild<QPlainTextEdit*>(name);
        Box id = static_cast<Box>(name.mid(4).toInt());
        const QString offered = QString(5999, QChar('p')) + QChar('q');

        window_->SetBoxText(id, std::string(static_cast<std::size_t>(capacity), 'o'));
        box->setFocus();
        box->selectAll();
        QToolTip::hideText();
        QGuiApplication::clipboard()->setText(offered);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window_->BoxText(id), std::string(static_cast<std::size_t>(capacity), 'p'));
        QVERIFY2(QToolTip::text().contains(QString::number(capacity)), qPrintable(QToolTip::text()));

        // A drop lands at the mouse: the box has room for "one" and its line break.
        window_->SetBoxText(id, std::string(static_cast<std::size_t>(capacity - 5), 'o'));
        QMimeData dropped;
        dropped.setText(QStringLiteral("one\r\ntwo"));
        DragAndDrop(*box, &dropped);
        std::string held = window_->BoxText(id);
        QCOMPARE(static_cast<int>(held.size()), capacity);
        QVERIFY(held.find("one\r\n") != std::string::npos);
        QVERIFY(held.find("two") == std::string::npos);
    }

    void EditCommandsGoToTheFocusedBox() {
        window_->show();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        gui::QtDesktop desktop(*window_);
        auto* abstract = Child<QPlainTextEdit>(*window_, "edit114");
        abstract->setPlainText(QStringLiteral("heart failure"));
        abstract->setFocus();
        QTextCursor cursor = abstract->textCursor();
        cursor.setPosition(0);
        cursor.setPosition(5, QTextCursor::KeepAnchor);
        abstract->setTextCursor(cursor);
        desktop.EditFocused(shell::EditAction::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("heart"));
        desktop.EditFocused(shell::EditAction::Cut);
        QCOMPARE(abstract->toPlainText(), QStringLiteral(" failure"));

        auto* authors = Child<QPlainTextEdit>(*window_, "edit111");
        authors->setFocus();
        desktop.EditFocused(shell::EditAction::Paste);
        QCOMPARE(authors->toPlainText(), QStringLiteral("heart"));

        // A control without the edit commands lets them pass.
        Child<QComboBox>(*window_, "combo166")->setFocus();
        desktop.EditFocused(shell::EditAction::Paste);
        QCOMPARE(authors->toPlainText(), QStringLiteral("heart"));
    }

    void HelpOpensTheProgramsOwnPagesAtTheirIndex() {
        gui::QtDesktop desktop(*window_);
        desktop.ShowHelpIndex();
        auto* help = Child<QWidget>(*window_, "help");
        QVERIFY(help);
        QVERIFY(help->isVisible());
        auto* browser = Child<QTextBrowser>(*help, "helpBrowser");
        QCOMPARE(browser->source(), QUrl(QStringLiteral("qrc:/help/index.html")));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Refdexor")));
        // A second request shows the same window again.
        desktop.ShowHelpIndex();
        QCOMPARE(window_->findChildren<QWidget*>(QStringLiteral("help")).size(), 1);
    }

    // Every page is reached from the index by following links, and no link or picture
    // names a resource that is not there.
    void EveryHelpPageIsLinkedAndEveryLinkLeadsSomewhere() {
        const QRegularExpression reference(QStringLiteral("(href|src)=\"([^\"#]*)"));
        QStringList pending{QStringLiteral("index.html")};
        QSet<QString> reached;
        while (!pending.isEmpty()) {
            QString page = pending.takeFirst();
            if (reached.contains(page)) continue;
            reached.insert(page);
            QFile file(QStringLiteral(":/help/") + page);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(page));
            const QString html = QString::fromUtf8(file.readAll());
            for (const auto& match : reference.globalMatch(html)) {
                QString target = match.captured(2);
                if (target.isEmpty() || target.startsWith(QStringLiteral("http"))) continue;
                if (target.startsWith(QStringLiteral("qrc:"))) {
                    QVERIFY2(QFile::exists(target.mid(3)), qPrintable(page + " -> " + target));
                } else {
                    QVERIFY2(QFile::exists(QStringLiteral(":/help/") + target),
                             qPrintable(page + " -> " + target));
                    pending.append(target);
                }
            }
        }
        const QStringList pages = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")});
        QVERIFY(pages.contains(QStringLiteral("exchange.html")));
        for (const QString& page : pages)
            QVERIFY2(reached.contains(page), qPrintable(page + " is not linked"));
    }

    void TheCloseCheckCanKeepTheWindowOpen() {
        bool allow = false;
        int asked = 0;
        window_->SetCloseCheck([&] {
            ++asked;
            return allow;
        });
        window_->show();
        QVERIFY(!window_->close());
        QVERIFY(window_->isVisible());
        allow = true;
        QVERIFY(window_->close());
        QCOMPARE(asked, 2);
    }

private:
    // The boxes the user types in, each with its field's capacity.
    static void BoxCapacities() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("capacity");
        QTest::newRow("authors") << "edit111" << 350;
        QTest::newRow("title") << "edit112" << 511;
        QTest::newRow("abstract") << "edit114" << 3072;
    }

    std::unique_ptr<gui::MainWindow> window_;
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
