// The built desktop program on a private session bus, called as another program
// calls it: through gdbus, while it starts and once it has started.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <filesystem>
#include <memory>

#include "TestFiles.h"
#include "record/ReferenceRecord.h"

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

// A call made as a program linked to a bus library makes it, for the arguments and the
// sizes gdbus cannot send; the reply or the error.
QDBusMessage CallDirectly(const char* method, const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.refdexor.Refdexor"), QStringLiteral("/org/refdexor/Refdexor"),
        QStringLiteral("org.refdexor.Refdexor.Exchange"), QLatin1String(method));
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 30000);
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
bool IsEmptyRefused(const BusReply& reply) { return reply.text.contains(QLatin1String("Error.Empty")); }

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

// Makes a folder with a one-record database and the starter style file.
bool MakeFolder(const testing_support::TempDir& folder, const std::string& database,
                const std::string& shownAuthors) {
    testing_support::WriteDatabase(folder.File(database), {testing_support::Tagged(shownAuthors)});
    return QFile::copy(QStringLiteral(STARTER_STYLES), QString::fromStdString(folder.File("refdexg.sty")));
}

// Starts the tests' copy of the program (ProgramUnderTest.cpp) in the folder offscreen on
// the database (none when empty), with its clipboard served on the bus; the About box of its start-up is
// answered after `answerAboutMs`.
bool Launch(QProcess& program, const testing_support::TempDir& folder, const std::string& database,
            int answerAboutMs) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("REFDEXOR_ANSWER_ABOUT_MS"), QString::number(answerAboutMs));
    environment.insert(QStringLiteral("REFDEXOR_CLIPBOARD_ON_BUS"), QStringLiteral("1"));
    // The settings and the desktop's recent files of a run of its own.
    const QString home = QString::fromStdString(folder.Path().string());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(QString::fromStdString(folder.Path().string()));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QStringList arguments;
    if (!database.empty()) arguments.append(QString::fromStdString(database));
    program.start(QStringLiteral(REFDEXOR), arguments);
    return program.waitForStarted();
}

bool StartProgram(QProcess& program, const testing_support::TempDir& folder, const std::string& database,
                  const std::string& shownAuthors, int answerAboutMs) {
    return MakeFolder(folder, database, shownAuthors) && Launch(program, folder, database, answerAboutMs);
}

// Until the program has taken its name and ended its start-up, which an empty text,
// refused without any change, tells.
BusReply WaitUntilServing() {
    return CallUntil([] { return ConvertText({}); }, IsEmptyRefused, 20000);
}

std::uintmax_t RecordsIn(const std::string& database) {
    return std::filesystem::file_size(database) / record::kReferenceRecordSize;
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
    // a text that is not in the special format is refused and left as the caller put it.
    void ConvertFormatsTheClipboardOrLeavesItAlone() {
        QVERIFY(StartProgram(program_, *dir_, "refs.rdx", "Shown", 100));
        // The name is taken a moment after the program has started.
        BusReply reply = CallUntil([] { return SetClipboard(QStringLiteral("plain words")); },
                                   [](const BusReply& r) { return r.ok; }, 20000);
        QVERIFY2(reply.ok, qPrintable(reply.text));
        reply = CallUntil(Convert, IsNotStarting, 20000);
        QVERIFY2(reply.text.contains(QLatin1String("Error.NotSpecialFormat")), qPrintable(reply.text));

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
            if (c.formatted.isEmpty()) {
                QVERIFY2(!reply.ok && reply.text.contains(QLatin1String("Error.NotSpecialFormat")),
                         qPrintable(reply.text));
            } else {
                QVERIFY2(reply.ok, qPrintable(reply.text));
                QCOMPARE(reply.text, StringReply(c.formatted));
            }
            QCOMPARE(Clipboard().text, StringReply(c.formatted.isEmpty() ? c.clipboard : c.formatted));
            QCOMPARE(AuthorsOf(dir_->File("refs.rdx")), c.authors);
        }
    }

    // libdbus stops reading a connection while its unread messages pass 63 MiB; two
    // calls that large on one connection are refused with a reason, and the program
    // goes on answering.
    void OversizedCallsAreRefusedAndTheServiceGoesOn() {
        QVERIFY(StartProgram(program_, *dir_, "refs.rdx", "Shown", 100));
        BusReply reply = WaitUntilServing();
        QVERIFY2(IsEmptyRefused(reply), qPrintable(reply.text));

        const QString huge = QStringLiteral("$a.") + QString(70 * 1024 * 1024, QLatin1Char('x'));
        for (int call = 0; call < 2; ++call) {
            QDBusMessage answer = CallDirectly("ConvertText", {huge});
            QCOMPARE(answer.errorName(), QStringLiteral("org.refdexor.Refdexor.Error.TooLong"));
            QVERIFY2(answer.errorMessage().contains(QLatin1String("longer than 4096 characters")),
                     qPrintable(answer.errorMessage()));
        }
        reply = ConvertText(kReference);
        QVERIFY2(reply.ok, qPrintable(reply.text));
        QCOMPARE(reply.text, StringReply(kFormatted));
        QCOMPARE(AuthorsOf(dir_->File("refs.rdx")), (std::vector<std::string>{"Shown", "Smith J, Jones K"}));
    }

    // Each reason an exchange converts nothing is an error of its own, with a message
    // that says it; no message box holds the caller, and the next call is answered.
    void EachRefusalIsAnErrorOfItsOwn() {
        struct Case {
            const char* name;
            void (*prepare)(const testing_support::TempDir& folder);
            QString text;
            const char* error;
            const char* says;
            std::uintmax_t records;  // in the database afterwards
        };
        const Case cases[] = {
            {"empty text", nullptr, {}, "Error.Empty", "empty", 1},
            {"plain words", nullptr, QStringLiteral("plain words"), "Error.NotSpecialFormat",
             "special format", 1},
            {"full database",
             [](const testing_support::TempDir& folder) {
                 std::filesystem::resize_file(
                     folder.File("refs.rdx"),
                     record::kMaxRecords * std::uintmax_t{record::kReferenceRecordSize});
             },
             kReference, "Error.DatabaseFull", "32767 references", record::kMaxRecords},
            {"no style",
             [](const testing_support::TempDir& folder) {
                 std::filesystem::resize_file(folder.File("refdexg.sty"), 0);
             },
             kReference, "Error.NotFormatted", "choose a style", 2},
        };
        for (const Case& c : cases) {
            testing_support::TempDir folder;
            QVERIFY(MakeFolder(folder, "refs.rdx", "Shown"));
            if (c.prepare) c.prepare(folder);
            QProcess program;
            QVERIFY(Launch(program, folder, "refs.rdx", 100));
            BusReply reply = WaitUntilServing();
            QVERIFY2(IsEmptyRefused(reply), qPrintable(reply.text));

            reply = ConvertText(c.text);
            QVERIFY2(!reply.ok && reply.text.contains(QLatin1String(c.error)),
                     qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + reply.text));
            QVERIFY2(reply.text.contains(QLatin1String(c.says)),
                     qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + reply.text));
            QCOMPARE(RecordsIn(folder.File("refs.rdx")), c.records);
            // A box left open would keep this call from its answer.
            reply = ConvertText({});
            QVERIFY2(IsEmptyRefused(reply),
                     qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + reply.text));
            program.kill();
            program.waitForFinished();
        }
    }

    // A call of the interface with other arguments or of a method it does not have gets
    // the standard error, and the program goes on answering.
    void AWrongCallGetsTheStandardError() {
        QVERIFY(StartProgram(program_, *dir_, "refs.rdx", "Shown", 100));
        BusReply reply = WaitUntilServing();
        QVERIFY2(IsEmptyRefused(reply), qPrintable(reply.text));
        struct Case {
            const char* method;
            QVariantList arguments;
            const char* error;
        };
        const Case cases[] = {
            {"ConvertText", {42}, "org.freedesktop.DBus.Error.InvalidArgs"},
            {"ConvertText", {kReference, kReference}, "org.freedesktop.DBus.Error.InvalidArgs"},
            {"ConvertText", {}, "org.freedesktop.DBus.Error.InvalidArgs"},
            {"Convert", {kReference}, "org.freedesktop.DBus.Error.InvalidArgs"},
            {"Translate", {kReference}, "org.freedesktop.DBus.Error.UnknownMethod"},
            {"Cite", {1}, "org.freedesktop.DBus.Error.InvalidArgs"},
            {"Bibliography", {1}, "org.freedesktop.DBus.Error.InvalidArgs"},
        };
        for (const Case& c : cases) {
            QDBusMessage answer = CallDirectly(c.method, c.arguments);
            QCOMPARE(answer.errorName(), QLatin1String(c.error));
        }
        QCOMPARE(AuthorsOf(dir_->File("refs.rdx")), std::vector<std::string>{"Shown"});
        reply = ConvertText(kReference);
        QVERIFY2(reply.ok, qPrintable(reply.text));
    }

    // The calls a word processor makes while its user writes read the open database and
    // the chosen style; the style is a property that may be set, the database one that
    // may only be read.
    void TheCitingCallsAnswerFromTheOpenDatabase() {
        QVERIFY(StartProgram(program_, *dir_, "refs.rdx", "Shown", 100));
        BusReply reply = WaitUntilServing();
        QVERIFY2(IsEmptyRefused(reply), qPrintable(reply.text));
        const QString database = QString::fromStdString(dir_->File("refs.rdx"));
        QVERIFY(ConvertText(kReference).ok);
        struct Case {
            const char* method;
            QStringList arguments;
            QString reply;  // the reply gdbus prints, or the error it names
        };
        const Case cases[] = {
            {"Exchange.Search", {QStringLiteral("shown")}, QStringLiteral("([(1, 'Shown() : ')],)")},
            {"Exchange.Search", {QStringLiteral("nobody")}, QStringLiteral("(@a(is) [],)")},
            {"Exchange.Fingerprint",
             {QStringLiteral("2")},
             StringReply(QStringLiteral("SMITH J|1990|EFFECTS OF LIGHT"))},
            {"Exchange.Locate", {QStringLiteral("SMITH J|1990|EFFECTS OF LIGHT")}, QStringLiteral("(2,)")},
            {"Exchange.Fingerprint", {QStringLiteral("3")}, QStringLiteral("Error.NoSuchRecord")},
            {"Exchange.Styles",
             {},
             QStringLiteral("(['APA', 'DEFAULT', 'Harvard', 'Lancet', 'Nature', 'Vancouver'],)")},
            {"DBus.Properties.Get",
             {QStringLiteral("org.refdexor.Refdexor.Exchange"), QStringLiteral("Database")},
             QStringLiteral("(<'%1'>,)").arg(database)},
            {"DBus.Properties.Set",
             {QStringLiteral("org.refdexor.Refdexor.Exchange"), QStringLiteral("Style"),
              QStringLiteral("<'Nature'>")},
             QStringLiteral("()")},
            {"DBus.Properties.Get",
             {QStringLiteral("org.refdexor.Refdexor.Exchange"), QStringLiteral("Style")},
             QStringLiteral("(<'Nature'>,)")},
            {"DBus.Properties.Set",
             {QStringLiteral("org.refdexor.Refdexor.Exchange"), QStringLiteral("Style"),
              QStringLiteral("<'Nope'>")},
             QStringLiteral("Error.InvalidArgs")},
            {"DBus.Properties.Set",
             {QStringLiteral("org.refdexor.Refdexor.Exchange"), QStringLiteral("Database"),
              QStringLiteral("<'x'>")},
             QStringLiteral("Error.PropertyReadOnly")},
            {"DBus.Properties.Set",
             {QStringLiteral("org.refdexor.Refdexor.Exchange"), QStringLiteral("Style"),
              QStringLiteral("<'DEFAULT'>")},
             QStringLiteral("()")},
            {"Exchange.Format", {QStringLiteral("2")}, StringReply(kFormatted)},
            {"Exchange.Cite",
             {QStringLiteral("2"), QStringLiteral("0")},
             StringReply(QStringLiteral("(Smith and Jones, 1990)"))},
            {"Exchange.Bibliography",
             {QStringLiteral("[2, 2]")},
             QStringLiteral("(['%1'],)").arg(kFormatted)},
        };
        for (const Case& c : cases) {
            const QByteArray method =
                (c.method[0] == 'D' ? "org.freedesktop." : "org.refdexor.Refdexor.") + QByteArray(c.method);
            reply = Call("/org/refdexor/Refdexor", method.constData(), c.arguments);
            if (c.reply.startsWith(QLatin1String("Error.")))
                QVERIFY2(!reply.ok && reply.text.contains(c.reply),
                         qPrintable(c.reply + QLatin1String(": ") + reply.text));
            else
                QCOMPARE(reply.text, c.reply);
        }

        // Without a database the requests on one are refused, and the path is empty.
        program_.kill();
        QVERIFY(program_.waitForFinished());
        QVERIFY(Launch(program_, *dir_, {}, 100));
        reply = WaitUntilServing();
        QVERIFY2(IsEmptyRefused(reply), qPrintable(reply.text));
        reply =
            Call("/org/refdexor/Refdexor", "org.refdexor.Refdexor.Exchange.Search", {QStringLiteral("a")});
        QVERIFY2(!reply.ok && reply.text.contains(QLatin1String("Error.NoDatabase")), qPrintable(reply.text));
        reply = Call("/org/refdexor/Refdexor", "org.freedesktop.DBus.Properties.Get",
                     {QStringLiteral("org.refdexor.Refdexor.Exchange"), QStringLiteral("Database")});
        QCOMPARE(reply.text, QStringLiteral("(<''>,)"));
    }

private:
    std::unique_ptr<testing_support::TempDir> dir_;
    QProcess program_;
};

QTEST_GUILESS_MAIN(ExchangeBusTest)
#include "ExchangeBusTest.moc"
