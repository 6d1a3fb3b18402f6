// The desktop program's command line: what it starts with, and where it works.

#include <QTest>
#include <filesystem>

#include "TestFiles.h"
#include "gui/CommandLine.h"

Q_DECLARE_METATYPE(std::vector<std::string>)

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void ReadsTheDatabasesAndTheFolder_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<std::vector<std::string>>("files");
        QTest::addColumn<QString>("folder");
        using Files = std::vector<std::string>;
        QTest::newRow("nothing") << QStringList{} << true << 0 << Files{} << QString();
        QTest::newRow("a database") << QStringList{"refs.rdx"} << true << 0 << Files{"refs.rdx"} << QString();
        QTest::newRow("a folder") << QStringList{"--folder", "/srv/refs", "a.rdx"} << true << 0
                                  << Files{"a.rdx"} << QString("/srv/refs");
        QTest::newRow("the user's folder") << QStringList{"--user-folder"} << true << 0 << Files{}
                                           << QString("/home/ann/Documents/Refdexor");
        QTest::newRow("a folder named wins over the user's")
            << QStringList{"--user-folder", "--folder=here"} << true << 0 << Files{} << QString("here");
        QTest::newRow("the program's own file dialogs")
            << QStringList{"--own-file-dialogs", "a.rdx"} << true << 0 << Files{"a.rdx"} << QString();
        QTest::newRow("a minimised start")
            << QStringList{"--minimized", "a.rdx"} << true << 0 << Files{"a.rdx"} << QString();
        QTest::newRow("help") << QStringList{"--help"} << false << 0 << Files{} << QString();
        QTest::newRow("version") << QStringList{"--version"} << false << 0 << Files{} << QString();
        QTest::newRow("a folder without its name")
            << QStringList{"--folder"} << false << 2 << Files{} << QString();
        QTest::newRow("an unknown option")
            << QStringList{"--frobnicate"} << false << 2 << Files{} << QString();
    }
    void ReadsTheDatabasesAndTheFolder() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, starts);
        QFETCH(int, exitCode);
        QFETCH(std::vector<std::string>, files);
        QFETCH(QString, folder);
        qputenv("HOME", "/home/ann");
        qputenv("XDG_CONFIG_HOME", "/nonexistent/config");
        arguments.prepend(QStringLiteral("refdexor"));
        gui::ParsedCommandLine parsed = gui::ParseCommandLine(arguments);
        QCOMPARE(parsed.options.has_value(), starts);
        QCOMPARE(parsed.exitCode, exitCode);
        if (!starts) return;
        QCOMPARE(parsed.options->files, files);
        QCOMPARE(QString::fromStdString(parsed.options->folder), folder);
        QCOMPARE(parsed.options->ownFileDialogs, arguments.contains(QStringLiteral("--own-file-dialogs")));
        QCOMPARE(parsed.options->minimised, arguments.contains(QStringLiteral("--minimized")));
    }

    // The user may have named another documents folder (a translated desktop does: "Dokumente").
    void TheUsersFolderLiesInTheDocumentsFolderTheUserNamed() {
        testing_support::TempDir config;
        testing_support::WriteBytes(config.File("user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
        qputenv("HOME", "/home/ann");
        qputenv("XDG_CONFIG_HOME", config.Path().string().c_str());
        QCOMPARE(QString::fromStdString(gui::UserFolder()), QStringLiteral("/home/ann/Dokumente/Refdexor"));
    }

    void EnteringAFolderMakesItWhenMissing() {
        testing_support::TempDir dir(true);
        std::filesystem::path previous = std::filesystem::current_path();
        QVERIFY(gui::EnterFolder(dir.File("data/refdexor")));
        QCOMPARE(std::filesystem::current_path(), std::filesystem::canonical(dir.Path() / "data/refdexor"));
        std::filesystem::current_path(previous);
        testing_support::WriteBytes("plain-file", "");
        QVERIFY(!gui::EnterFolder(dir.File("plain-file/refdexor")));
        QCOMPARE(std::filesystem::current_path(), previous);
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
