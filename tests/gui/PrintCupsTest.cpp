// Printing through a real print system: a private CUPS server in a temporary folder
// with the PDF printer of cups-pdf as its default. The program must offer that
// printer, print on it, and the job the server received must hold the references.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "FakePort.h"
#include "PdfText.h"
#include "TestFiles.h"
#include "gui/port/QtPrinting.h"
#include "print/PrintReferences.h"

using testing_support::MakeRecord;

namespace {

// Serves both as the driver handed to lpadmin and as the sign that cups-pdf is installed: when the
// file is missing, initTestCase skips.
const QString kPdfPrinterPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");

// Searches just these four folders, in this order, and leaves PATH out, because findExecutable
// ignores the environment when it gets a list. The sbin folders are named since an ordinary user's
// PATH often lacks them. An empty string means not found.
QString SystemProgram(const QString& name) {
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                 QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

// Compares against the UTF-8 size because QString::size counts UTF-16 units, not bytes. The QFile
// closes as it goes out of scope, so the text is written out before a program that reads it is
// started.
bool WriteText(const QString& fileName, const QString& text) {
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// Runs a CUPS command line tool against the private server; its output, or nothing when it failed.
std::optional<QString> RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // waitForFinished gives false both when the program could not start and when 30 seconds pass.
    // The caller gets only an empty optional, so the tool's merged output is logged here to
    // explain the failure.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAll();
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAll());
}

}  // namespace

// Both tests share the one server that initTestCase starts. The second test looks for job number
// 1, so nothing may print before it; the first test only reads the printer list.
class PrintCupsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        cupsd_ = SystemProgram(QStringLiteral("cupsd"));
        lpadmin_ = SystemProgram(QStringLiteral("lpadmin"));
        lpstat_ = SystemProgram(QStringLiteral("lpstat"));
        // A skip in initTestCase skips the tests as well, but cleanupTestCase still runs and has
        // to cope with a server that was never started.
        if (cupsd_.isEmpty() || lpadmin_.isEmpty() || lpstat_.isEmpty() || !QFile::exists(kPdfPrinterPpd) ||
            gui_test::PdfToTextProgram().isEmpty())
            QSKIP("CUPS (cups, printer-driver-cups-pdf) or pdftotext (poppler-utils) is not installed");

        QVERIFY(dir_.isValid());
        // The server's filters run as another user and must reach the spool.
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                               QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                               QFile::ExeOther);
        // mkpath creates missing parents too, so "spool/tmp" also makes the spool folder named as
        // RequestRoot below.
        for (const char* folder : {"spool/tmp", "cache", "state"}) QVERIFY(QDir(dir_.path()).mkpath(folder));
        QString d = dir_.path();
        // An absolute path stands for a Unix socket both in Listen and in CUPS_SERVER, so the
        // private server takes no network port and cannot collide with a system CUPS.
        socket_ = d + QStringLiteral("/cups.sock");
        // PreserveJobFiles keeps a job's document in the spool after completion, where the
        // printing test reads it. No authentication is asked for, so lpadmin can add a printer
        // without a password prompt.
        QVERIFY(WriteText(d + QStringLiteral("/cupsd.conf"),
                          QStringLiteral("Listen %1\nPreserveJobFiles Yes\nLogLevel warn\nBrowsing No\n"
                                         "WebInterface No\nDefaultAuthType None\n"
                                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                         "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                         "</Policy>\n")
                              .arg(socket_)));
        // arg() replaces each %1 with the temporary folder, which keeps the spool, state and logs
        // out of the system's own CUPS folders.
        QVERIFY(
            WriteText(d + QStringLiteral("/cups-files.conf"),
                      QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                                     "StateDir %1/state\nTempDir %1/spool/tmp\nErrorLog %1/error_log\n"
                                     "AccessLog %1/access_log\nPageLog %1/page_log\nPrintcap %1/printcap\n")
                          .arg(d)));

        server_.setProcessChannelMode(QProcess::MergedChannels);
        // -f keeps cupsd in the foreground. Otherwise it would detach, and server_ would neither
        // notice its end nor be able to stop it.
        server_.start(cupsd_, {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"),
                               QStringLiteral("-s"), d + QStringLiteral("/cups-files.conf")});
        QVERIFY2(server_.waitForStarted(), qPrintable(server_.errorString()));
        // The wait also ends when cupsd dies, so a bad configuration does not cost the full 20
        // seconds; the check after it tells the two cases apart and shows the server's output.
        QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(socket_) || server_.state() == QProcess::NotRunning,
                                  "cupsd did not open its socket", 20000);
        QVERIFY2(server_.state() == QProcess::Running, server_.readAll().constData());

        // Everything from here on, the program's printing included, talks to this server.
        qputenv("CUPS_SERVER", socket_.toLocal8Bit());
        // After -p, -E enables the queue and lets it accept jobs; placed before -p, lpadmin would
        // take it as a demand for encryption.
        QVERIFY(RunTool(lpadmin_, {QStringLiteral("-p"), QStringLiteral("PDF"), QStringLiteral("-E"),
                                   QStringLiteral("-v"), QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                                   kPdfPrinterPpd}));
        QVERIFY(RunTool(lpadmin_, {QStringLiteral("-d"), QStringLiteral("PDF")}));
    }
    void cleanupTestCase() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        // The second wait reaps a killed server and returns at once if it has already finished.
        if (!server_.waitForFinished(10000)) server_.kill();
        server_.waitForFinished();
    }

    void TheServersDefaultPrinterIsTheChosenOne() {
        gui::QtPrinting printing;
        print::PrinterSelection selection(printing);
        QCOMPARE(selection.ChosenName(), std::string("PDF"));
        QVERIFY(selection.Available());
        // The exact list also proves that no printer of the machine's own CUPS slips in: one queue
        // from the private server, then the entry for the PDF writer.
        QCOMPARE(selection.PrinterList(), (std::vector<std::string>{"PDF", "PDF file"}));
    }

    void APrintedDatabaseReachesThePrintSystemWhole() {
        testing_support::TempDir data;
        testing_support::WriteDatabase(data.File("refs.rdx"), {MakeRecord({.authors = "Smith J",
                                                                           .title = "Heart failure",
                                                                           .journal = "Lancet",
                                                                           .year = "1987",
                                                                           .volume = "2",
                                                                           .pages = "100-2",
                                                                           .abstract = "We studied hearts."}),
                                                               MakeRecord({.authors = "Brown K",
                                                                           .title = "Kidneys",
                                                                           .journal = "Renal Medicine",
                                                                           .editor = "Green L"})});
        core::EditingState state;
        state.database = record::OpenDatabase(data.File("refs.rdx"));
        fake::Port fake;
        gui::QtPrinting printing;
        // The same QtPrinting object is passed for the output and for the printer list, so the
        // dialog finds the server's queue. PrintingTest passes the fake list instead.
        platform::Port port = fake.WithPrinting(printing, printing);

        print::PrintDialog dialog(state, port);
        dialog.Print({.IncludeAbstracts = true});
        QVERIFY(dialog.Closed());
        QCOMPARE(fake.MessageLog(), std::vector<std::string>{});

        // The server works on the job after Print has returned, so lpstat is polled. A failed call
        // counts as empty output and leads to another try. "PDF-1" is the queue name and the job
        // number.
        QTRY_VERIFY_WITH_TIMEOUT(
            RunTool(lpstat_, {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o")})
                .value_or(QString())
                .contains(QStringLiteral("PDF-1")),
            30000);
        // CUPS names a spooled document by job and document number, such as d00001-001 for the
        // first document of job 1. Exactly one match means the listing went out as one document.
        QStringList spooled =
            QDir(dir_.path() + QStringLiteral("/spool")).entryList({QStringLiteral("d00001-*")}, QDir::Files);
        QCOMPARE(spooled.size(), 1);
        std::optional<gui_test::PdfPages> pages =
            gui_test::PdfText(dir_.path() + QStringLiteral("/spool/") + spooled.front());
        QVERIFY(pages);
        // One inner list, so both references stand on one page. The second has neither year,
        // volume nor pages, and its source line is the journal alone; the editor is not printed.
        QCOMPARE(*pages,
                 (gui_test::PdfPages{{"1", "Smith J", "Heart failure", "Lancet 1987;2:100-2",
                                      "We studied hearts.", "2", "Brown K", "Kidneys", "Renal Medicine"}}));
    }

private:
    // Declared before server_ and so destroyed after it: the folder outlives the process that uses
    // it.
    QTemporaryDir dir_;
    QString cupsd_;
    QString lpadmin_;
    QString lpstat_;
    QString socket_;
    QProcess server_;
};

QTEST_MAIN(PrintCupsTest)
#include "PrintCupsTest.moc"
