// The built desktop program on a private session bus, called as another program
// calls it: through gdbus, while it starts and once it has started.

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <memory>

#include "TestFiles.h"

namespace {

using testing_support::AuthorsOf;

struct BusReply {
    bool ok = false;
    QString text;  // the reply, or the error gdbus printed
};

// `gdbus call` of one method of the running program, as another program calls it.
BusReply Call(const char* path, const char* method, const QStringList& arguments = {}) {
    QProcess gdbus;
    gdbus.start(QStringLiteral("gdbus"),
                QStringList{QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                            QStringLiteral("org.refdexor.Refdexor"), QStringLiteral("--object-path"),
                            QLatin1String(path), QStringLiteral("--method"), QLatin1String(method)} +
                    arguments);
    if (!gdbus.waitForFinished(30000)) return {false, QStringLiteral("gdbus did not finish")};
    bool ok = gdbus.exitStatus() == QProcess::NormalExit && gdbus.exitCode() == 0;
    return {ok,
            QString::fromUtf8(ok ? gdbus.readAllStandardOutput() : gdbus.readAllStandardError()).trimmed()};
}

BusReply ConvertText(const QString& text) {
    return Call("/org/refdexor/Refdexor", "org.refdexor.Refdexor.Exchange.ConvertText", {text});
}

BusReply Convert() { return Call("/org/refdexor/Refdexor", "org.refdexor.Refdexor.Exchange.Convert"); }

// The program's clipboard, reached through the bus it serves it on in these tests.
BusReply SetClipboard(const QString& text) {
    return Call("/org/refdexor/Refdexor/Clipboard", "org.refdexor.Refdexor.Clipboard.SetText", {text});
}

BusReply Clipboard() {
    return Call("/org/refdexor/Refdexor/Clipboard", "org.refdexor.Refdexor.Clipboard.Text");
}

// How gdbus prints a reply of one string.
QString StringReply(const QString& text) { return QStringLiteral("('") + text + QStringLiteral("',)"); }

bool IsStarting(const BusReply& reply) { return reply.text.contains(QLatin1String("Error.Starting")); }
bool IsNotStarting(const BusReply& reply) { return !IsStarting(reply); }

// Calls again (each call runs an exchange when it is taken) until `done` holds for the
// reply or the time is up; the last reply.
template <class Calling, class Done>
BusReply CallUntil(Calling call, Done done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    BusReply reply = call();
    while (!done(reply) && !deadline.hasExpired()) {
        QTest::qWait(50);
        reply = call();
    }
    return reply;
}

const QString kReference =
    QStringLiteral("$a.Smith J, Jones K/$t.Effects of light/$j.J Biol Chem/$y.1990/$v.265/$i.1/$p.123-30/");
const QString kFormatted =
    QStringLiteral("Smith J, Jones K. Effects of light. J Biol Chem 1990;265(1):123-30.");

// Makes a folder with a one-record database and the starter style file, and starts the
// built program in it offscreen, with its clipboard served on the bus; the About box of
// its start-up is answered after `answerAboutMs`.
bool StartProgram(QProcess& program, const testing_support::TempDir& folder, const std::string& database,
                  const std::string& shownAuthors, int answerAboutMs) {
    testing_support::WriteDatabase(folder.File(database), {testing_support::Tagged(shownAuthors)});
    if (!QFile::copy(QStringLiteral(STARTER_STYLES), QString::fromStdString(folder.File("refdexg.sty"))))
        return false;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("REFDEXOR_ANSWER_ABOUT_MS"), QString::number(answerAboutMs));
    environment.insert(QStringLiteral("REFDEXOR_CLIPBOARD_ON_BUS"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QString::fromStdString(folder.Path().string()));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(REFDEXOR), {QString::fromStdString(database)});
    return program.waitForStarted();
}

}  // namespace

class ExchangeBusTest : public QObject {
    Q_OBJECT
private slots:
    void init() { dir_ = std::make_unique<testing_support::TempDir>(); }

    void cleanup() {
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished();
        }
        dir_.reset();
    }

    // The name is owned from the start, calls wait for the end of the start-up with a
    // reason, and then a reference comes back formatted and stored in the open database.
    void ConvertTextRefusedWhileStartingThenFormatsAndStores() {
        // Long enough to see the start-up refuse a call even on a busy machine.
        QVERIFY(StartProgram(program_, *dir_, "refs.rdx", "Shown", 5000));

        BusReply reply = CallUntil([] { return ConvertText(kReference); }, IsStarting, 4000);
        QVERIFY2(!reply.ok && IsStarting(reply), qPrintable(reply.text));
        QVERIFY2(reply.text.contains(QLatin1String("still starting")), qPrintable(reply.text));
        QCOMPARE(AuthorsOf(dir_->File("refs.rdx")), std::vector<std::string>{"Shown"});

        reply = CallUntil([] { return ConvertText(kReference); }, IsNotStarting, 20000);
        QVERIFY2(reply.ok, qPrintable(reply.text));
        QCOMPARE(reply.text, StringReply(kFormatted));
        std::vector<std::string> authors = AuthorsOf(dir_->File("refs.rdx"));
        QCOMPARE(authors, (std::vector<std::string>{"Shown", "Smith J, Jones K"}));
        QCOMPARE(program_.state(), QProcess::Running);

        // A copy started later finds the name owned: it takes no part, and the first
        // copy goes on serving into its own database.
        testing_support::TempDir otherDir;
        QProcess later;
        QVERIFY(StartProgram(later, otherDir, "other.rdx", "Other", 100));
        QTest::qWait(2000);
        reply = ConvertText(kReference);
        QVERIFY2(reply.ok, qPrintable(reply.text));
        QCOMPARE(AuthorsOf(dir_->File("refs.rdx")),
                 (std::vector<std::string>{"Shown", "Smith J, Jones K", "Smith J, Jones K"}));
        QCOMPARE(AuthorsOf(otherDir.File("other.rdx")), std::vector<std::string>{"Other"});
        QCOMPARE(later.state(), QProcess::Running);
        later.kill();
        later.waitForFinished();
    }

    // Convert takes the reference from the clipboard and leaves the formatted one there;
    // a text that is not in the special format is left as the caller put it.
    void ConvertFormatsTheClipboardOrLeavesItAlone() {
        QVERIFY(StartProgram(program_, *dir_, "refs.rdx", "Shown", 100));
        // The name is taken a moment after the program has started.
        BusReply reply = CallUntil([] { return SetClipboard(QStringLiteral("plain words")); },
                                   [](const BusReply& r) { return r.ok; }, 20000);
        QVERIFY2(reply.ok, qPrintable(reply.text));
        reply = CallUntil(Convert, IsNotStarting, 20000);
        QVERIFY2(reply.ok, qPrintable(reply.text));

        struct Case {
            QString clipboard;
            QString formatted;  // the reply and the clipboard afterwards; empty: nothing converted
            std::vector<std::string> authors;
        };
        const Case cases[] = {
            {kReference, kFormatted, {"Shown", "Smith J, Jones K"}},
            {QStringLiteral("plain words"), {}, {"Shown", "Smith J, Jones K"}},
            // The "$" comes only as the fourth character.
            {QStringLiteral("abc$a.Brown C/$t.Late/"), {}, {"Shown", "Smith J, Jones K"}},
            {QStringLiteral("a$a.Brown C/$t.Dark/$j.Nature/$y.2001/$v.7/$p.1-9/"),
             QStringLiteral("Brown C. Dark. Nature 2001;7:1-9."),
             {"Shown", "Smith J, Jones K", "Brown C"}},
        };
        for (const Case& c : cases) {
            QVERIFY(SetClipboard(c.clipboard).ok);
            reply = Convert();
            QVERIFY2(reply.ok, qPrintable(reply.text));
            QCOMPARE(reply.text, StringReply(c.formatted));
            QCOMPARE(Clipboard().text, StringReply(c.formatted.isEmpty() ? c.clipboard : c.formatted));
            QCOMPARE(AuthorsOf(dir_->File("refs.rdx")), c.authors);
        }
    }

private:
    std::unique_ptr<testing_support::TempDir> dir_;
    QProcess program_;
};

QTEST_GUILESS_MAIN(ExchangeBusTest)
#include "ExchangeBusTest.moc"
