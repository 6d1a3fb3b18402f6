// The Help window opens whole on the screen, beside the main window where there is room.
// The test runs on a 1,280 x 1,024 screen (screen-1280x1024.json).

#include <QScreen>
#include <QTest>

#include "gui/windows/HelpWindow.h"

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void TheWindowOpensOnTheScreenBesideTheMainWindow() {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(available.width(), 1280);
        enum class Side { Right, Left, Over };
        struct Case {
            const char* where;
            QRect main;
            Side side;
        } cases[] = {
            {"left", {0, 0, 560, 700}, Side::Right},
            {"middle", {380, 120, 520, 640}, Side::Over},
            {"right", {720, 40, 560, 700}, Side::Left},
            {"right, hanging off the bottom", {760, 600, 520, 700}, Side::Left},
            {"wider than the room beside it", {100, 0, 1100, 900}, Side::Over},
        };
        for (const Case& c : cases) {
            QWidget main;
            main.setGeometry(c.main);
            main.show();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
            gui::HelpWindow help(&main);
            help.ShowIndex();
            QVERIFY(QTest::qWaitForWindowExposed(&help));
            const QRect frame = help.frameGeometry();
            const QRect mainFrame = main.frameGeometry();
            const QString what = QStringLiteral("%1: help at %2,%3 %4x%5")
                                     .arg(c.where)
                                     .arg(frame.x())
                                     .arg(frame.y())
                                     .arg(frame.width())
                                     .arg(frame.height());
            QVERIFY2(available.contains(frame), qPrintable(what));
            switch (c.side) {
                case Side::Right:
                    QVERIFY2(frame.left() > mainFrame.right(), qPrintable(what));
                    break;
                case Side::Left:
                    QVERIFY2(frame.right() < mainFrame.left(), qPrintable(what));
                    break;
                case Side::Over:
                    break;
            }
        }
    }

    void AWindowAlreadyOpenStaysWhereTheUserPutIt() {
        QWidget main;
        main.setGeometry(0, 0, 500, 500);
        main.show();
        gui::HelpWindow help(&main);
        help.ShowIndex();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        help.move(200, 300);
        const QRect moved = help.frameGeometry();
        help.ShowIndex();
        QCOMPARE(help.frameGeometry(), moved);
    }

    void EscapeAndTheCloseKeyCloseTheWindow() {
        QWidget main;
        main.show();
        gui::HelpWindow help(&main);
        for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            help.ShowIndex();
            help.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&help));
            QTest::keySequence(&help, key);
            QVERIFY2(!help.isVisible(), qPrintable(key.toString()));
        }
    }
};

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
