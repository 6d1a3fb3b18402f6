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

BusReply ConvertText(const QString& text) {
    QProcess gdbus;
    gdbus.start(QStringLiteral("gdbus"),
                {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                 QStringLiteral("org.refdexor.Refdexor"), QStringLiteral("--object-path"),
                 QStringLiteral("/org/refdexor/Refdexor"), QStringLiteral("--method"),
                 QStringLiteral("org.refdexor.Refdexor.Exchange.ConvertText"), text});
    if (!gdbus.waitForFinished(30000)) return {false, QStringLiteral("gdbus did not finish")};
    bool ok = gdbus.exitStatus() == QProcess::NormalExit && gdbus.exitCode() == 0;
    return {ok,
            QString::fromUtf8(ok ? gdbus.readAllStandardOutput() : gdbus.readAllStandardError()).trimmed()};
}

bool IsStarting(const BusReply& reply) { return reply.text.contains(QLatin1String("Error.Starting")); }

// Calls again (each call runs an exchange when it is taken) until `done` holds for the
// reply or the time is up; the last reply.
template <class Done>
BusReply ConvertTextUntil(const QString& text, Done done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    BusReply reply = ConvertText(text);
    while (!done(reply) && !deadline.hasExpired()) {
        QTest::qWait(50);
        reply = ConvertText(text);
    }
    return reply;
}

const QString kReference =
    QStringLiteral("$a.Smith J, Jones K/$t.Effects of light/$j.J Biol Chem/$y.1990/$v.265/$i.1/$p.123-30/");

}  // namespace

class ExchangeBusTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        dir_ = std::make_unique<testing_support::TempDir>();
        testing_support::WriteDatabase(dir_->File("refs.rdx"), {testing_support::Tagged("Shown")});
        QVERIFY(
            QFile::copy(QStringLiteral(STARTER_STYLES), QString::fromStdString(dir_->File("refdexg.sty"))));
    }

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
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Long enough to see the start-up refuse a call even on a busy machine.
        environment.insert(QStringLiteral("REFDEXOR_ANSWER_ABOUT_MS"), QStringLiteral("5000"));
        program_.setProcessEnvironment(environment);
        program_.setWorkingDirectory(QString::fromStdString(dir_->Path().string()));
        program_.setProcessChannelMode(QProcess::ForwardedChannels);
        program_.start(QStringLiteral(REFDEXOR), {QStringLiteral("refs.rdx")});
        QVERIFY(program_.waitForStarted());

        BusReply reply = ConvertTextUntil(kReference, IsStarting, 4000);
        QVERIFY2(!reply.ok && IsStarting(reply), qPrintable(reply.text));
        QVERIFY2(reply.text.contains(QLatin1String("still starting")), qPrintable(reply.text));
        QCOMPARE(AuthorsOf(dir_->File("refs.rdx")), std::vector<std::string>{"Shown"});

        reply = ConvertTextUntil(
            kReference, [](const BusReply& r) { return !IsStarting(r); }, 20000);
        QVERIFY2(reply.ok, qPrintable(reply.text));
        QCOMPARE(reply.text,
                 QStringLiteral("('Smith J, Jones K. Effects of light. J Biol Chem 1990;265(1):123-30.',)"));
        std::vector<std::string> authors = AuthorsOf(dir_->File("refs.rdx"));
        QCOMPARE(authors, (std::vector<std::string>{"Shown", "Smith J, Jones K"}));
        QCOMPARE(program_.state(), QProcess::Running);

        // A copy started later finds the name owned: it takes no part, and the first
        // copy goes on serving into its own database.
        testing_support::TempDir otherDir;
        testing_support::WriteDatabase(otherDir.File("other.rdx"), {testing_support::Tagged("Other")});
        QVERIFY(QFile::copy(QStringLiteral(STARTER_STYLES),
                            QString::fromStdString(otherDir.File("refdexg.sty"))));
        QProcess later;
        environment.insert(QStringLiteral("REFDEXOR_ANSWER_ABOUT_MS"), QStringLiteral("100"));
        later.setProcessEnvironment(environment);
        later.setWorkingDirectory(QString::fromStdString(otherDir.Path().string()));
        later.setProcessChannelMode(QProcess::ForwardedChannels);
        later.start(QStringLiteral(REFDEXOR), {QStringLiteral("other.rdx")});
        QVERIFY(later.waitForStarted());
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

private:
    std::unique_ptr<testing_support::TempDir> dir_;
    QProcess program_;
};

QTEST_GUILESS_MAIN(ExchangeBusTest)
#include "ExchangeBusTest.moc"
