/*
 * Answers calls on the session bus by running them on the shell::Program and turning its results
 * into replies or named errors. handleMessage decides which messages belong here, and Take either
 * sends the error that Refusal finds or queues Run on the event loop. Run looks the method up in
 * the tables of names, signatures and functions, and the function it finds goes through
 * program.Exchange or program.Request. Texts are QString on the bus and ANSI bytes in the program,
 * and are converted at this layer. Calls run only after StartUpEnded, and running_ admits one at a
 * time, from its queueing to its reply.
 */
#include "gui/bus/ExchangeService.h"

#include <dbus/dbus.h>

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QFile>
#include <QTimer>
#include <climits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "gui/chrome/TextConversion.h"
#include "shell/Citing.h"

namespace gui {
namespace {

using formats::ExchangeOutcome;

// Kept apart from the table below because a call refused during the start-up never reaches an
// exchange and so has no outcome.
const QString kStartingError = QStringLiteral("org.refdexor.Refdexor.Error.Starting");

// The error of each outcome of an exchange that converted nothing.
struct OutcomeError {
    ExchangeOutcome outcome;
    const char* name;
};
// Converted has no row, because Answer deals with it before it asks for a name.
constexpr OutcomeError kOutcomeErrors[] = {
    {ExchangeOutcome::Empty, "org.refdexor.Refdexor.Error.Empty"},
    {ExchangeOutcome::NotSpecialFormat, "org.refdexor.Refdexor.Error.NotSpecialFormat"},
    {ExchangeOutcome::TooLong, "org.refdexor.Refdexor.Error.TooLong"},
    {ExchangeOutcome::NotStored, "org.refdexor.Refdexor.Error.NotStored"},
    {ExchangeOutcome::DatabaseFull, "org.refdexor.Refdexor.Error.DatabaseFull"},
    {ExchangeOutcome::NotFormatted, "org.refdexor.Refdexor.Error.NotFormatted"},
    {ExchangeOutcome::Busy, "org.refdexor.Refdexor.Error.Busy"},
    {ExchangeOutcome::Failed, "org.refdexor.Refdexor.Error.Failed"},
};

QString ErrorName(ExchangeOutcome outcome) {
    for (const OutcomeError& error : kOutcomeErrors)
        if (error.outcome == outcome) return QLatin1String(error.name);
    // An outcome without a row still gets a name, since an error reply cannot be built without
    // one.
    return QStringLiteral("org.refdexor.Refdexor.Error.Failed");
}

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// The text is read as Latin-1, unlike the notices in Answer, which are ANSI bytes and go through
// FromAnsi.
QDBusMessage Refuse(const QDBusMessage& call, ExchangeOutcome outcome, const char* text) {
    return call.createErrorReply(ErrorName(outcome), QLatin1String(text));
}

// The reply to a finished exchange.
QDBusMessage Answer(const QDBusMessage& call, const formats::ExchangeResult& result) {
    // Only Converted gives a normal reply, one string. Any other outcome becomes an error whose
    // message is the notice of the result.
    if (result.outcome == ExchangeOutcome::Converted) return call.createReply(FromAnsi(result.formatted));
    return call.createErrorReply(ErrorName(result.outcome), FromAnsi(result.notice));
}

// The missing text is passed as nullopt and not as an empty string, so Exchange can tell this call
// from a ConvertText with an empty text.
QDBusMessage RunConvert(shell::Program& program, const QDBusMessage& call) {
    return Answer(call, program.Exchange(std::nullopt));
}

QDBusMessage RunConvertText(shell::Program& program, const QDBusMessage& call) {
    return Answer(call, program.Exchange(ToAnsi(call.arguments().value(0).toString())));
}

// The values of the citing requests as the bus carries them.
QVariant OnBus(const std::string& text) { return FromAnsi(text); }
// The cast gives the value the bus type "i", so the number has to fit in 32 bits.
QVariant OnBus(long number) { return static_cast<int>(number); }
QVariant OnBus(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list.append(FromAnsi(text));
    return list;
}
// The variant can be written to the bus only because the constructor has registered SearchHit and
// its list. A search that found nothing is sent as an empty array, not as an error.
QVariant OnBus(const std::vector<shell::SearchHit>& hits) {
    QList<SearchHit> list;
    for (const shell::SearchHit& hit : hits) list.append({static_cast<int>(hit.record), FromAnsi(hit.line)});
    return QVariant::fromValue(list);
}

struct CitingErrorName {
    shell::CitingError error;
    const char* name;
};
// Reply takes an error value without a row here for success and sends the value, so a new kind of
// CitingError needs its own row.
constexpr CitingErrorName kCitingErrors[] = {
    {shell::CitingError::NoDatabase, "org.refdexor.Refdexor.Error.NoDatabase"},
    {shell::CitingError::NoSuchRecord, "org.refdexor.Refdexor.Error.NoSuchRecord"},
    {shell::CitingError::NotFormatted, "org.refdexor.Refdexor.Error.NotFormatted"},
    {shell::CitingError::InvalidArgs, "org.freedesktop.DBus.Error.InvalidArgs"},
};

// Runs a citing request on the program and replies with its value (none for a reply
// of no value) or its error.
// The error of a request the program did not run to its end.
std::optional<QDBusMessage> NotRun(const QDBusMessage& call, shell::Program::RequestRun run) {
    // Ran says only that the request came to its end. An error that the request itself reports is
    // in its CitingReply, which Reply examines afterwards.
    switch (run) {
        case shell::Program::RequestRun::Busy:
            return Refuse(call, ExchangeOutcome::Busy, formats::kDialogOpenText);
        case shell::Program::RequestRun::Failed:
            return Refuse(call, ExchangeOutcome::Failed, "An I/O error ended the request, and Refdexor ends");
        case shell::Program::RequestRun::Ran:
            break;
    }
    return std::nullopt;
}

// Value selects both the CitingReply that the request fills and the OnBus overload that converts
// it. Request is called without arguments and returns that CitingReply.
template <class Value, class Request>
QDBusMessage Reply(shell::Program& program, const QDBusMessage& call, Request&& request) {
    shell::CitingReply<Value> reply;
    // The lambda fills the local reply by reference, and it is read only after NotRun has found
    // that the request ran.
    if (auto refusal = NotRun(call, program.Request([&] { reply = request(); }))) return *refusal;
    for (const CitingErrorName& error : kCitingErrors)
        if (error.error == reply.error)
            return call.createErrorReply(QLatin1String(error.name), FromAnsi(reply.message));
    // bool marks a request without a result, such as setting a property. Without this branch the
    // bool would convert to long and be sent as a number.
    if constexpr (std::is_same_v<Value, bool>)
        return call.createReply();
    else
        return call.createReply(OnBus(reply.value));
}

// The record numbers of an argument "ai".
std::vector<long> Records(const QVariant& argument) {
    // QtDBus delivers an "ai" as a QDBusArgument that is not yet unpacked, which is why qdbus_cast
    // is used. The order and any duplicates are kept, and an empty array gives an empty vector.
    std::vector<long> records;
    for (int record : qdbus_cast<QList<int>>(argument)) records.push_back(record);
    return records;
}

QDBusMessage RunSearch(shell::Program& program, const QDBusMessage& call) {
    return Reply<std::vector<shell::SearchHit>>(program, call, [&] {
        return shell::SearchRecords(program.editing, ToAnsi(call.arguments().value(0).toString()));
    });
}

QDBusMessage RunCite(shell::Program& program, const QDBusMessage& call) {
    return Reply<std::string>(program, call, [&]() -> shell::CitingReply<std::string> {
        // The single record is passed as a list of one, so Cite and Citations get their texts from
        // the same function.
        auto citations =
            shell::Citations(program.editing, program.styles, {call.arguments().value(0).toInt()},
                             call.arguments().value(1).toInt());
        // The error is passed on before front() is reached, because an empty vector has no first
        // element.
        if (!citations.Ok()) return {{}, citations.error, citations.message};
        return shell::Answered(citations.value.front());
    });
}

QDBusMessage RunCitations(shell::Program& program, const QDBusMessage& call) {
    return Reply<std::vector<std::string>>(program, call, [&] {
        return shell::Citations(program.editing, program.styles, Records(call.arguments().value(0)),
                                call.arguments().value(1).toInt());
    });
}

QDBusMessage RunFormat(shell::Program& program, const QDBusMessage& call) {
    return Reply<std::string>(program, call, [&] {
        return shell::Format(program.editing, program.styles, call.arguments().value(0).toInt());
    });
}

QDBusMessage RunBibliography(shell::Program& program, const QDBusMessage& call) {
    return Reply<std::vector<std::string>>(program, call, [&] {
        return shell::Bibliography(program.editing, program.styles, Records(call.arguments().value(0)));
    });
}

QDBusMessage RunFingerprint(shell::Program& program, const QDBusMessage& call) {
    return Reply<std::string>(program, call, [&] {
        return shell::Fingerprint(program.editing, call.arguments().value(0).toInt());
    });
}

// The position is a long in the program and leaves through OnBus(long), so the caller receives an
// "i".
QDBusMessage RunLocate(shell::Program& program, const QDBusMessage& call) {
    return Reply<long>(program, call, [&] {
        return shell::Locate(program.editing, ToAnsi(call.arguments().value(0).toString()));
    });
}

// StyleNames gives the names alone, and Answered wraps them in the form that Reply expects from a
// request.
QDBusMessage RunStyles(shell::Program& program, const QDBusMessage& call) {
    return Reply<std::vector<std::string>>(
        program, call, [&] { return shell::Answered(shell::StyleNames(program.styles)); });
}

// The properties of the interface, each read as a text.
struct Property {
    const char* name;
    std::string (*read)(const shell::Program&);
};
// A row added here can be read through Get and GetAll at once. Set accepts only the name Style,
// whatever the table holds.
constexpr Property kProperties[] = {
    {"Database", [](const shell::Program& program) { return shell::DatabasePath(program.editing); }},
    {"Style", [](const shell::Program& program) { return shell::ChosenStyle(program.styles); }},
};

// The comparison is exact and respects case: "Style" is found, while "style" gives a null pointer
// that the callers must check.
const Property* PropertyNamed(const QString& name) {
    for (const Property& property : kProperties)
        if (name == QLatin1String(property.name)) return &property;
    return nullptr;
}

QDBusMessage NoProperty(const QDBusMessage& call, const QString& name) {
    return call.createErrorReply(
        QDBusError::UnknownProperty,
        QStringLiteral("%1 has no property %2").arg(QLatin1String(kExchangeInterface), name));
}

// The first argument, the interface name, was compared in handleMessage before the call was taken,
// so only the property name is read here.
QDBusMessage RunGet(shell::Program& program, const QDBusMessage& call) {
    const QString name = call.arguments().value(1).toString();
    const Property* property = PropertyNamed(name);
    if (!property) return NoProperty(call, name);
    QString value;
    if (auto refusal = NotRun(call, program.Request([&] { value = FromAnsi(property->read(program)); })))
        return *refusal;
    // The properties standard has Get return a variant. A bare QString would go out as "s", so it
    // is wrapped in a QDBusVariant.
    return call.createReply(QVariant::fromValue(QDBusVariant(value)));
}

// One request reads the whole table, so the caller gets either all the properties or one error,
// never a part of them.
QDBusMessage RunGetAll(shell::Program& program, const QDBusMessage& call) {
    QVariantMap values;
    auto run = program.Request([&] {
        for (const Property& property : kProperties)
            values.insert(QLatin1String(property.name), FromAnsi(property.read(program)));
    });
    if (auto refusal = NotRun(call, run)) return *refusal;
    return call.createReply(values);
}

// An unknown name is refused before a read-only one: "Database" gives PropertyReadOnly, while
// "Colour" gives UnknownProperty.
QDBusMessage RunSet(shell::Program& program, const QDBusMessage& call) {
    const QString name = call.arguments().value(1).toString();
    if (!PropertyNamed(name)) return NoProperty(call, name);
    if (name != QLatin1String("Style"))
        return call.createErrorReply(QDBusError::PropertyReadOnly,
                                     QStringLiteral("The property %1 may only be read").arg(name));
    // The "v" argument arrives as a QDBusVariant around the value, so it has to be unwrapped
    // before the text can be read.
    const QString style = qvariant_cast<QDBusVariant>(call.arguments().value(2)).variant().toString();
    return Reply<bool>(program, call,
                       [&] { return shell::ChooseStyle(program.styles, program.port, ToAnsi(style)); });
}

// Refusal compares the signature with that of the call before run is used, so the run functions
// read their arguments by position without checking them.
struct Method {
    const char* name;
    const char* signature;
    QDBusMessage (*run)(shell::Program&, const QDBusMessage&);
};
// The signatures are D-Bus type codes and must match what each function reads. "aii" is an array
// of integers followed by one integer, such as [3, 7] and 1, while "ai" is the array alone.
constexpr Method kMethods[] = {
    {"Convert", "", RunConvert},
    {"ConvertText", "s", RunConvertText},
    {"Search", "s", RunSearch},
    {"Cite", "ii", RunCite},
    {"Citations", "aii", RunCitations},
    {"Format", "i", RunFormat},
    {"Bibliography", "ai", RunBibliography},
    {"Fingerprint", "i", RunFingerprint},
    {"Locate", "s", RunLocate},
    {"Styles", "", RunStyles},
};
// The standard properties interface, for the properties of this one.
constexpr Method kPropertyMethods[] = {
    {"Get", "ss", RunGet},
    {"GetAll", "s", RunGetAll},
    {"Set", "ssv", RunSet},
};

// The array size is deduced, so one function searches both tables. The pointer leads into a table
// that lasts as long as the program; an unknown name gives null.
template <std::size_t N>
const Method* Named(const Method (&methods)[N], const QString& member) {
    for (const Method& method : methods)
        if (member == QLatin1String(method.name)) return &method;
    return nullptr;
}

bool IsPropertiesCall(const QDBusMessage& message) { return message.interface() == kPropertiesInterface; }

// The method of this interface (or of the properties interface) that the call names.
const Method* MethodOf(const QDBusMessage& call) {
    // A call without an interface is looked up among the exchange methods, so a bare "Get" is not
    // taken for a property call.
    return IsPropertiesCall(call) ? Named(kPropertyMethods, call.member()) : Named(kMethods, call.member());
}

// A text of more UTF-16 units than this has more characters than the special format
// may hold: it is refused before it is converted, which for a text of many megabytes
// would hold the window.
constexpr qsizetype kLongestText = 2 * static_cast<qsizetype>(formats::kSpecialTextLimit);

// Gives an empty string when the resource cannot be opened or has no interface element.
QString InterfaceXml() {
    QFile file(QStringLiteral(":/dbus/org.refdexor.Refdexor.Exchange.xml"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString xml = QString::fromUtf8(file.readAll());
    // The introspection of an object is the interfaces inside <node>.
    qsizetype start = xml.indexOf(QStringLiteral("<interface"));
    qsizetype end = xml.lastIndexOf(QStringLiteral("</interface>"));
    if (start < 0 || end < 0) return {};
    // sizeof counts the closing zero byte, so one is taken off and the tag counts 12. With start
    // 10 and end 50 the length is 52, and the cut falls just behind the tag.
    return xml.mid(start, end - start + qsizetype(sizeof("</interface>") - 1));
}

}  // namespace

ExchangeService::ExchangeService(shell::Program& program, QObject* parent)
    : QDBusVirtualObject(parent), program_(program), bus_(QDBusConnection::sessionBus()) {
    // Both types must be registered before the first Search reply: the structure "(is)" and the
    // array "a(is)" built from it.
    qDBusRegisterMetaType<SearchHit>();
    qDBusRegisterMetaType<QList<SearchHit>>();
}

// The order of writing makes the signature "(is)", so the number must come before the text, and
// operator>> must read them in the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const SearchHit& hit) {
    argument.beginStructure();
    argument << hit.record << hit.line;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SearchHit& hit) {
    argument.beginStructure();
    argument >> hit.record >> hit.line;
    argument.endStructure();
    return argument;
}

// A copy that never served has nothing to give back. The name is released before the object, so
// the service is no longer found by name once its object is gone.
ExchangeService::~ExchangeService() {
    if (!serving_) return;
    bus_.unregisterService(QLatin1String(kExchangeService));
    bus_.unregisterObject(QLatin1String(kExchangePath));
}

// The object is registered before the name is requested, so a caller that sees the name already
// finds the object behind it.
bool ExchangeService::Serve() {
    if (!bus_.isConnected()) return false;
    if (!bus_.registerVirtualObject(QLatin1String(kExchangePath), this)) return false;
    // The name is taken only when no other copy holds it: no queueing, no replacing.
    auto owned = bus_.interface()->registerService(QLatin1String(kExchangeService),
                                                   QDBusConnectionInterface::DontQueueService,
                                                   QDBusConnectionInterface::DontAllowReplacement);
    // An invalid reply means that the bus call itself failed. Either way the object registered
    // above is taken back, and the destructor then has nothing to undo.
    if (!owned.isValid() || owned.value() != QDBusConnectionInterface::ServiceRegistered) {
        bus_.unregisterObject(QLatin1String(kExchangePath));
        return false;
    }
    // libdbus stops reading a connection while the messages it has received and not yet
    // freed pass 63 MiB, and reads again when one is freed. A call is freed on this
    // thread, not on QtDBus's own, whose socket notifier it cannot enable from here:
    // after one call that large the connection was never read again. No message of the
    // bus is larger than 128 MiB, each is refused at once, and the connection keeps
    // reading.
    dbus_connection_set_max_received_size(static_cast<DBusConnection*>(bus_.internalPointer()), LONG_MAX);
    serving_ = true;
    return true;
}

// The path is ignored because the object is registered for a single path.
QString ExchangeService::introspect(const QString&) const { return InterfaceXml(); }

// True means that the call is answered here, now or later; false leaves the answer to QtDBus.
bool ExchangeService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    // The standard interfaces (Introspectable, Peer, the properties of other interfaces)
    // and unknown ones are QtDBus's to answer, and so is a call without interface that
    // names none of ours.
    if (IsPropertiesCall(message))
        return message.arguments().value(0).toString() == QLatin1String(kExchangeInterface) &&
               Take(message, connection);
    const bool ours = message.interface() == QLatin1String(kExchangeInterface);
    if (!ours && !message.interface().isEmpty()) return false;
    // An unknown method is left to QtDBus only when the call names no interface. With this
    // interface named, it goes on to Take and gets the UnknownMethod error of Refusal.
    if (!ours && !Named(kMethods, message.member())) return false;
    return Take(message, connection);
}

bool ExchangeService::Take(const QDBusMessage& message, const QDBusConnection& connection) {
    if (std::optional<QDBusMessage> refusal = Refusal(message)) {
        connection.send(*refusal);
        return true;
    }
    // Set here and not in Run, so that a call arriving before the timer fires is refused as busy.
    // The lambda holds its own copy of the message, and the timer is bound to this object, so a
    // waiting call is dropped when the service is destroyed.
    running_ = true;
    // The reply follows once the exchange has run: the call returns at once.
    QTimer::singleShot(0, this, [this, message] { Run(message); });
    return true;
}

// The order matters: the signature test needs the method found first, and the length test needs
// the signature to be right. The state is tested last, so a malformed call learns its real error
// even during the start-up.
std::optional<QDBusMessage> ExchangeService::Refusal(const QDBusMessage& call) const {
    const Method* method = MethodOf(call);
    if (!method)
        return call.createErrorReply(
            QDBusError::UnknownMethod,
            QStringLiteral("%1 has no method %2")
                .arg(IsPropertiesCall(call) ? kPropertiesInterface : QLatin1String(kExchangeInterface),
                     call.member()));
    // The types must match exactly and nothing is converted: Cite called with "is" is told that it
    // takes "ii".
    if (call.signature() != QLatin1String(method->signature))
        return call.createErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("%1 takes the arguments \"%2\", not \"%3\"")
                .arg(call.member(), QLatin1String(method->signature), call.signature()));
    // The signature "s" has been checked by now, so constFirst has an argument to return. If the
    // limit were 100 characters, 200 units could still be 100 surrogate pairs and pass, but 201
    // could not.
    if (call.member() == QLatin1String("ConvertText") &&
        call.arguments().constFirst().toString().size() > kLongestText)
        return call.createErrorReply(ErrorName(ExchangeOutcome::TooLong), FromAnsi(formats::kTooLongText));
    if (!started_)
        return call.createErrorReply(
            kStartingError,
            QStringLiteral("Refdexor is still starting; call again when its start-up has ended"));
    // Property calls set running_ as well, so even a Get is refused while another call waits or
    // runs.
    if (running_)
        return call.createErrorReply(
            ErrorName(ExchangeOutcome::Busy),
            QStringLiteral("Another exchange is running; call again when it has finished"));
    return std::nullopt;
}

void ExchangeService::Run(const QDBusMessage& call) {
    // MethodOf cannot give null here, because Refusal found the method for this same message
    // before Run was queued.
    QDBusMessage reply = MethodOf(call)->run(program_, call);
    // Cleared before the reply is sent, so a caller that calls again as soon as it has its answer
    // is not refused as busy.
    running_ = false;
    bus_.send(reply);
}

}  // namespace gui
