// The program's one settings file and the desktop's list of recent files: what one run
// keeps, the next reads; a missing or broken file starts clean without a word.

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include "ModalHelper.h"
#include "TestFiles.h"
#include "gui/RefdexApplication.h"
#include "gui/port/DesktopRecentFiles.h"
#include "gui/port/QtSettings.h"
#include "shell/Command.h"

using Values = std::vector<std::string>;

namespace {

QString Path(const testing_support::TempDir& dir, const std::string& name) {
    return QString::fromStdString(dir.File(name));
}

// The start-up's About box, closed as the user would.
void CloseAbout() {
    gui_test::WhenModal<QDialog>([](QDialog& about) { about.close(); });
}

int Count(const QByteArray& text, const QByteArray& part) { return static_cast<int>(text.count(part)); }

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void WhatOneRunKeepsTheNextReads() {
        testing_support::TempDir dir;
        QDir().mkpath(Path(dir, "old"));
        const Values texts = {"the-lancet", "/home/ann/Literatur über Licht.rdx", "a, b"};
        const Values bytes = {"/home/ann/caf\xe9.rdx"};  // a name of Latin-1 bytes, no UTF-8
        QWidget window;
        window.setGeometry(120, 90, 400, 300);
        {
            gui::QtSettings settings(Path(dir, "refdexor.conf"));
            QVERIFY(!settings.Values("recent/databases"));
            QVERIFY(settings.SetValues("recent/databases", texts));
            QVERIFY(settings.SetValues("recent/projects", bytes));
            QVERIFY(settings.SetValues("styles/chosenCsl", {}));
            QVERIFY(settings.SetValue("styles/selectedStyle", "Lancet"));
            settings.KeepPlace(window, "REFDEX");
            settings.KeepDialogFolder("*.rdx", Path(dir, "old"));
            settings.KeepDialogFolder("*.lit;*.txt", Path(dir, "gone"));
        }
        gui::QtSettings next(Path(dir, "refdexor.conf"));
        QCOMPARE(next.Values("recent/databases").value(), texts);
        QCOMPARE(next.Values("recent/projects").value(), bytes);
        QCOMPARE(next.Values("styles/chosenCsl").value(), Values{});
        QCOMPARE(next.Value("styles/selectedStyle").value(), std::string("Lancet"));
        QWidget again;
        QVERIFY(next.RestorePlace(again, "REFDEX"));
        QCOMPARE(again.geometry(), window.geometry());
        QVERIFY(!next.RestorePlace(again, "PROJECT"));
        // A dialog's folder counts while it is there.
        QCOMPARE(next.DialogFolder("*.rdx"), Path(dir, "old"));
        QCOMPARE(next.DialogFolder("*.lit;*.txt"), QString());
        QCOMPARE(next.DialogFolder("*.pro"), QString());
        // The file is text a user can read.
        QVERIFY(QString::fromUtf8(testing_support::ReadBytes(dir.File("refdexor.conf")).c_str())
                    .contains(QStringLiteral("selectedStyle=Lancet")));
    }

    void ABrokenOrMissingFileStartsClean() {
        testing_support::TempDir dir;
        struct Case {
            const char* name;
            std::string text;
        } cases[] = {
            {"binary", std::string("\x00\xff\xfe[\x01\x02=\x03\n\x80\x81", 11)},
            {"unbalanced",
             "[recent\ndatabases=@Variant(\\0\\0\\0\\x7f\n[styles]\nselectedStyle=\"unclosed\n"},
            {"wrong types", "[recent]\ndatabases=@Rect(1 2 3 4)\n[windows]\nREFDEX=not a place\n"},
        };
        for (const Case& c : cases) {
            const std::string file = dir.File(std::string(c.name) + ".conf");
            testing_support::WriteBytes(file, c.text);
            gui::QtSettings settings(QString::fromStdString(file));
            const std::optional<Values> databases = settings.Values("recent/databases");
            QVERIFY2(!databases || databases->size() <= 1, c.name);
            QWidget window;
            window.setGeometry(10, 20, 300, 200);
            settings.RestorePlace(window, "REFDEX");
            QVERIFY2(window.size() == QSize(300, 200), c.name);
            // The next change makes it a settings file again.
            QVERIFY2(settings.SetValues("recent/databases", {"a.rdx"}), c.name);
            gui::QtSettings next(QString::fromStdString(file));
            QVERIFY2(next.Values("recent/databases") == Values{"a.rdx"}, c.name);
        }
        gui::QtSettings missing(Path(dir, "none/refdexor.conf"));
        QVERIFY(!missing.Values("styles/chosenCsl"));
        // A file that cannot be written says so to the logic, which tells the user.
        testing_support::WriteBytes(dir.File("plain"), "");
        gui::QtSettings unwritable(Path(dir, "plain/refdexor.conf"));
        QVERIFY(!unwritable.SetValue("styles/selectedStyle", "Lancet"));
    }

    void TheDesktopsRecentFilesGetTheEntryAndKeepEveryOther() {
        testing_support::TempDir dir;
        const QString list = Path(dir, "data/recently-used.xbel");
        const QByteArray other =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\" "
            "xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <bookmark href=\"file:///home/ann/notes.txt\" added=\"2026-01-01T10:00:00Z\" "
            "modified=\"2026-01-01T10:00:00Z\" visited=\"2026-01-01T10:00:00Z\">\n"
            "    <info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/>"
            "<bookmark:applications><bookmark:application name=\"gedit\" exec=\"&apos;gedit %u&apos;\" "
            "modified=\"2026-01-01T10:00:00Z\" count=\"3\"/></bookmark:applications></metadata></info>\n"
            "  </bookmark>\n</xbel>\n";
        QDir().mkpath(Path(dir, "data"));
        testing_support::WriteBytes(list.toStdString(), other.toStdString());
        gui::AddDesktopRecentFile(list, QStringLiteral("/home/ann/my refs.rdx"), gui::kDatabaseMimeType);
        gui::AddDesktopRecentFile(list, QStringLiteral("/home/ann/my refs.rdx"), gui::kDatabaseMimeType);
        const QByteArray text = QByteArray::fromStdString(testing_support::ReadBytes(list.toStdString()));
        QCOMPARE(Count(text, "href=\"file:///home/ann/notes.txt\""), 1);
        QCOMPARE(Count(text, "name=\"gedit\""), 1);
        QCOMPARE(Count(text, "href=\"file:///home/ann/my%20refs.rdx\""), 1);
        QCOMPARE(Count(text, "type=\"application/x-refdexor-database\""), 1);
        QCOMPARE(Count(text, "xmlns:bookmark="), 1);
        QVERIFY(text.indexOf("notes.txt") < text.indexOf("my%20refs.rdx"));

        // A file that is no such list is the desktop's business: left as it is.
        const QString broken = Path(dir, "broken.xbel");
        testing_support::WriteBytes(broken.toStdString(), "<xbel><bookmark href=");
        gui::AddDesktopRecentFile(broken, QStringLiteral("/tmp/a.rdx"), gui::kDatabaseMimeType);
        QCOMPARE(testing_support::ReadBytes(broken.toStdString()), std::string("<xbel><bookmark href="));
        // None yet: the list begins.
        const QString fresh = Path(dir, "new/recently-used.xbel");
        gui::AddDesktopRecentFile(fresh, QStringLiteral("/tmp/paper.pro"), gui::kProjectMimeType);
        QVERIFY(QByteArray::fromStdString(testing_support::ReadBytes(fresh.toStdString()))
                    .contains("<bookmark href=\"file:///tmp/paper.pro\""));
    }

    void TheProgramOpensAgainWithTheRecentFilesAndTheWindowWhereItWas() {
        testing_support::TempDir dir(true);
        testing_support::WriteBytes(dir.File("refdexg.sty"), "");
        testing_support::WriteDatabase(dir.File("refs.rdx"), {testing_support::Tagged("A")});
        const QString file = Path(dir, "config/refdexor.conf");
        QRect place(60, 40, 620, 540);
        {
            gui::RefdexApplication program(file);
            program.Window().setGeometry(place);
            program.Program().OpenRecent(shell::RecentList::Databases, 0);  // none yet: nothing
            QVERIFY(!program.Program().editing.DatabaseOpen());
            CloseAbout();
            program.Program().Start({"refs.rdx"});
            QVERIFY(program.Program().editing.DatabaseOpen());
            QVERIFY(program.Window().close());
        }
        gui::RefdexApplication next(file);
        QMenu* recent = next.Window().RecentMenu(shell::RecentList::Databases);
        QVERIFY(recent->isEnabled());
        QCOMPARE(recent->actions().size(), 1);
        QCOMPARE(recent->actions()[0]->text(), QStringLiteral("&1 ") + Path(dir, "refs.rdx"));
        QVERIFY(!next.Window().RecentMenu(shell::RecentList::Projects)->isEnabled());
        QVERIFY(QFile::exists(Path(dir, "config/recently-used.xbel")));
        CloseAbout();
        next.Start({});
        QCOMPARE(next.Window().geometry(), place);
    }

    void TheHelpWindowOpensWhereTheUserLeftIt() {
        struct Case {
            const char* what;
            bool closedBeforeTheProgram;
        } cases[] = {{"closed by the user", true}, {"open as the program closes", false}};
        for (const Case& c : cases) {
            testing_support::TempDir dir(true);
            testing_support::WriteBytes(dir.File("refdexg.sty"), "");
            const QString file = Path(dir, "config/refdexor.conf");
            const QRect place(330, 150, 420, 380);
            {
                gui::RefdexApplication program(file);
                CloseAbout();
                program.Program().Start({});
                program.Program().Perform(shell::Command::Help);
                QWidget* help = program.Window().findChild<QWidget*>(QStringLiteral("help"));
                QVERIFY2(help && help->isVisible(), c.what);
                help->setGeometry(place);
                // As its Escape, Ctrl+W and the close box of its frame do.
                if (c.closedBeforeTheProgram) help->close();
                QVERIFY2(help->isVisible() != c.closedBeforeTheProgram, c.what);
                QVERIFY2(program.Window().close(), c.what);
            }
            gui::RefdexApplication next(file);
            CloseAbout();
            next.Start({});
            next.Program().Perform(shell::Command::Help);
            QWidget* help = next.Window().findChild<QWidget*>(QStringLiteral("help"));
            QVERIFY2(help && help->isVisible(), c.what);
            QCOMPARE(help->geometry(), place);
        }
    }
};

QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
