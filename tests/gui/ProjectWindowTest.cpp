// The project window of the desktop program: opened from the main window, its menu
// reaching the project, its list following every change.

#include <QAction>
#include <QFileDialog>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "ModalHelper.h"
#include "TestFiles.h"
#include "gui/RefdexApplication.h"

using gui_test::Child;
using gui_test::WhenModal;
using shell::Command;

class ProjectWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        dir_ = std::make_unique<testing_support::TempDir>(true);
        program_ =
            std::make_unique<gui::RefdexApplication>(QString::fromStdString(dir_->File("refdexor.conf")));
        testing_support::WriteBytes(dir_->File("refdexg.sty"), "");
        WhenModal<QDialog>([](QDialog& box) { Child<QPushButton>(box, "button1")->click(); });
        QVERIFY(program_->Start({}));
    }
    void cleanup() {
        program_.reset();
        dir_.reset();
    }

    void TheProjectCommandsAreEnabled() {
        gui::MainWindow& window = program_->Window();
        for (Command command : {Command::NewProject, Command::OpenProject, Command::SaveProject,
                                Command::CloseProject, Command::ExportProject})
            QVERIFY(window.ActionFor(command)->isEnabled());
        QVERIFY(Child<QWidget>(window, "button903")->isEnabled());
        QVERIFY(Child<QWidget>(window, "button906")->isEnabled());
    }

    void OpenProjectShowsAModelessWindowWithTheProjectsLines() {
        OpenProject({"A", "B", "C"});
        gui::ProjectBox* box = program_->ProjectWindow().Window();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QVERIFY(box->isWindow());
        QVERIFY(!box->isModal());
        QCOMPARE(box->parentWidget(), &program_->Window());
        QCOMPARE(box->windowTitle(),
                 QStringLiteral("Project : ") + QString::fromStdString(dir_->File("paper.pro")));
        QCOMPARE(Lines(), (QStringList{"1. A...A", "2. B...B", "3. C...C"}));

        QList<QAction*> menus = box->findChild<QMenuBar*>()->actions();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus[0]->text(), QStringLiteral("&Project Options"));
        QStringList items;
        for (QAction* action : menus[0]->menu()->actions()) items << action->text();
        QCOMPARE(items, (QStringList{"Copy Reference", "Cut Reference", "Paste Reference", "Paste at End",
                                     "Close Project"}));
    }

    void CutAndPasteReorderTheList() {
        OpenProject({"A", "B", "C"});
        Select(2);
        Trigger("menu102");
        QCOMPARE(Lines(), (QStringList{"1. A...A", "2. B...B"}));
        QVERIFY(List()->selectionModel()->selectedIndexes().isEmpty());
        Select(0);
        Trigger("menu103");
        QCOMPARE(Lines(), (QStringList{"1. C...C", "2. A...A", "3. B...B"}));
        Trigger("menu105");
        QCOMPARE(Lines().size(), 4);
        QCOMPARE(testing_support::AuthorsOf(dir_->File("paper.pro")),
                 (std::vector<std::string>{"C", "A", "B", "C"}));
    }

    void ADoubleClickShowsTheReference() {
        OpenProject({"A", "B"});
        bool shown = false;
        WhenModal<QMessageBox>(
            [](QMessageBox& box) {
                QCOMPARE(box.windowTitle(), QStringLiteral("Reference"));
                QCOMPARE(box.text(), QStringLiteral("B.  ;:"));
                box.button(QMessageBox::Ok)->click();
            },
            &shown);
        QListView* list = List();
        QRect line = list->visualRect(list->model()->index(1, 0));
        // The list takes a double click on the line it was pressed on, as a user's is.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, line.center());
        QVERIFY(shown);
    }

    // Alt alone (the menu bar's title is entered), F10 and the title's mnemonic.
    void TheMenuOpensByKeyboard() {
        OpenProject({"A"});
        auto* bar = ActiveProjectWindow()->findChild<QMenuBar*>();
        QAction* title = bar->actions()[0];
        const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
            {Qt::Key_Alt, Qt::NoModifier}, {Qt::Key_F10, Qt::NoModifier}, {Qt::Key_P, Qt::AltModifier}};
        for (const auto& [key, modifiers] : keys) {
            QTest::keyClick(List(), key, modifiers);
            QTRY_VERIFY2(bar->activeAction() == title, qPrintable(QKeySequence(key | modifiers).toString()));
            title->menu()->close();
            bar->setActiveAction(nullptr);
            QTRY_VERIFY(!title->menu()->isVisible());
        }
    }

    void TheUsualKeysCopyCutAndPasteReferences() {
        OpenProject({"A", "B", "C"});
        gui::ProjectBox* box = ActiveProjectWindow();
        Select(2);
        QTest::keyClick(box, Qt::Key_Delete);
        QCOMPARE(Lines(), (QStringList{"1. A...A", "2. B...B"}));
        Select(0);
        QTest::keySequence(box, QKeySequence::Paste);
        QCOMPARE(Lines(), (QStringList{"1. C...C", "2. A...A", "3. B...B"}));
        Select(2);
        QTest::keySequence(box, QKeySequence::Copy);
        Select(0);
        QTest::keySequence(box, QKeySequence::Paste);
        QCOMPARE(Lines(), (QStringList{"1. B...B", "2. C...C", "3. A...A", "4. B...B"}));
        Select(1);
        QTest::keySequence(box, QKeySequence::Cut);
        QCOMPARE(Lines(), (QStringList{"1. B...B", "2. A...A", "3. B...B"}));
    }

    void ReturnOnALineShowsTheReference() {
        OpenProject({"A", "B"});
        ActiveProjectWindow();
        bool shown = false;
        WhenModal<QMessageBox>(
            [](QMessageBox& box) {
                QCOMPARE(box.text(), QStringLiteral("B.  ;:"));
                box.button(QMessageBox::Ok)->click();
            },
            &shown);
        Select(1);
        QTest::keyClick(List(), Qt::Key_Return);
        QVERIFY(shown);
    }

    // With no place kept, the window opens beside the main window, on the side that has
    // room, and hides none of the reference being cited; with too little room on either
    // side, it covers the far end of the boxes, not their beginnings.
    void TheWindowFirstOpensBesideTheMainWindow_data() {
        QTest::addColumn<int>("mainLeft");
        QTest::addColumn<bool>("overlaps");
        QTest::newRow("main window at the left") << 20 << false;
        QTest::newRow("main window at the right") << 700 << false;
        QTest::newRow("main window in the middle") << 400 << true;
    }
    void TheWindowFirstOpensBesideTheMainWindow() {
        QFETCH(int, mainLeft);
        QFETCH(bool, overlaps);
        gui::MainWindow& main = program_->Window();
        const QRect screen = main.screen()->availableGeometry();
        main.setGeometry(screen.left() + mainLeft, screen.top() + 40, 560, 520);
        OpenProject({"A"});
        const QRect box = program_->ProjectWindow().Window()->frameGeometry();
        const QRect mainPlace = main.frameGeometry();
        QVERIFY(screen.contains(box));
        QCOMPARE(box.intersects(mainPlace), overlaps);
        const QWidget* authors = Child<QWidget>(main, "edit111");
        const QPoint authorsStart = authors->mapTo(&main, QPoint(0, 0)) + mainPlace.topLeft();
        QVERIFY(!box.contains(authorsStart));
    }

    void EscapeLeavesTheProjectOpen() {
        OpenProject({"A"});
        QTest::keyClick(List(), Qt::Key_Escape);
        QVERIFY(program_->Program().project.ProjectOpen());
        QVERIFY(program_->ProjectWindow().Window()->isVisible());
    }

    void ClosingTheWindowClosesTheProject() {
        OpenProject({"A"});
        program_->ProjectWindow().Window()->close();
        QVERIFY(!program_->Program().project.ProjectOpen());

        OpenProject({"A"});
        Trigger("menu104");
        QVERIFY(!program_->Program().project.ProjectOpen());
        QTRY_VERIFY(!program_->ProjectWindow().Window());
    }

private:
    void OpenProject(const std::vector<std::string>& tags) {
        std::vector<record::ReferenceRecord> records;
        for (const std::string& tag : tags) records.push_back(testing_support::Tagged(tag));
        testing_support::WriteDatabase(dir_->File("paper.pro"), records);
        WhenModal<QFileDialog>([](QFileDialog& dialog) {
            dialog.selectFile(QStringLiteral("paper.pro"));
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        QTest::mouseClick(Child<QWidget>(program_->Window(), "button903"), Qt::LeftButton);
        QVERIFY(program_->Program().project.ProjectOpen());
    }
    // The project window, active as the user's keys need it.
    gui::ProjectBox* ActiveProjectWindow() {
        gui::ProjectBox* box = program_->ProjectWindow().Window();
        box->activateWindow();
        if (!QTest::qWaitForWindowActive(box))
            QTest::qFail("the project window is not active", __FILE__, __LINE__);
        return box;
    }
    QListView* List() { return Child<QListView>(*program_->ProjectWindow().Window(), "list101"); }
    // Each line up to the year, which the tagged records leave empty.
    QStringList Lines() {
        QStringList lines;
        QAbstractItemModel* model = List()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString().section(QStringLiteral(" ("), 0, 0);
        return lines;
    }
    void Select(int row) { List()->setCurrentIndex(List()->model()->index(row, 0)); }
    void Trigger(const char* item) {
        program_->ProjectWindow().Window()->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    }

    std::unique_ptr<testing_support::TempDir> dir_;
    std::unique_ptr<gui::RefdexApplication> program_;
};

QTEST_MAIN(ProjectWindowTest)
#include "ProjectWindowTest.moc"
