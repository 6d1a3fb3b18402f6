#include "gui/bus/ExchangeService.h"

#include <dbus/dbus.h>

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QFile>
#include <QTimer>
#include <climits>
#include <optional>
#include <string>

#include "gui/chrome/TextConversion.h"

namespace gui {
namespace {

using formats::ExchangeOutcome;

const QString kStartingError = QStringLiteral("org.refdexor.Refdexor.Error.Starting");

// The error of each outcome of an exchange that converted nothing.
struct OutcomeError {
    ExchangeOutcome outcome;
    const char* name;
};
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
    return QStringLiteral("org.refdexor.Refdexor.Error.Failed");
}

struct Method {
    const char* name;
    const char* signature;
};
constexpr Method kMethods[] = {{"Convert", ""}, {"ConvertText", "s"}};

const Method* MethodNamed(const QString& member) {
    for (const Method& method : kMethods)
        if (member == QLatin1String(method.name)) return &method;
    return nullptr;
}

// A text of more UTF-16 units than this has more characters than the special format
// may hold: it is refused before it is converted, which for a text of many megabytes
// would hold the window.
constexpr qsizetype kLongestText = 2 * static_cast<qsizetype>(formats::kSpecialTextLimit);

QString InterfaceXml() {
    QFile file(QStringLiteral(":/dbus/org.refdexor.Refdexor.Exchange.xml"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString xml = QString::fromUtf8(file.readAll());
    // The introspection of an object is the interfaces inside <node>.
    qsizetype start = xml.indexOf(QStringLiteral("<interface"));
    qsizetype end = xml.lastIndexOf(QStringLiteral("</interface>"));
    if (start < 0 || end < 0) return {};
    return xml.mid(start, end - start + qsizetype(sizeof("</interface>") - 1));
}

// The reply to a finished exchange.
QDBusMessage Answer(const QDBusMessage& call, const formats::ExchangeResult& result) {
    if (result.outcome == ExchangeOutcome::Converted) return call.createReply(FromAnsi(result.formatted));
    return call.createErrorReply(ErrorName(result.outcome), FromAnsi(result.notice));
}

}  // namespace

ExchangeService::ExchangeService(shell::Program& program, QObject* parent)
    : QDBusVirtualObject(parent), program_(program), bus_(QDBusConnection::sessionBus()) {}

ExchangeService::~ExchangeService() {
    if (!serving_) return;
    bus_.unregisterService(QLatin1String(kExchangeService));
    bus_.unregisterObject(QLatin1String(kExchangePath));
}

bool ExchangeService::Serve() {
    if (!bus_.isConnected()) return false;
    if (!bus_.registerVirtualObject(QLatin1String(kExchangePath), this)) return false;
    // The name is taken only when no other copy holds it: no queueing, no replacing.
    auto owned = bus_.interface()->registerService(QLatin1String(kExchangeService),
                                                   QDBusConnectionInterface::DontQueueService,
                                                   QDBusConnectionInterface::DontAllowReplacement);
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

QString ExchangeService::introspect(const QString&) const { return InterfaceXml(); }

bool ExchangeService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (message.type() != QDBusMessage::MethodCallMessage) return false;
    // The standard interfaces (Introspectable, Peer, Properties) and unknown ones are
    // QtDBus's to answer, and so is a call without interface that names none of ours.
    const bool ours = message.interface() == QLatin1String(kExchangeInterface);
    if (!ours && !message.interface().isEmpty()) return false;
    if (!ours && !MethodNamed(message.member())) return false;
    if (std::optional<QDBusMessage> refusal = Refusal(message)) {
        connection.send(*refusal);
        return true;
    }
    running_ = true;
    // The reply follows once the exchange has run: the call returns at once.
    QTimer::singleShot(0, this, [this, message] { Run(message); });
    return true;
}

std::optional<QDBusMessage> ExchangeService::Refusal(const QDBusMessage& call) const {
    const Method* method = MethodNamed(call.member());
    if (!method)
        return call.createErrorReply(
            QDBusError::UnknownMethod,
            QStringLiteral("%1 has no method %2").arg(QLatin1String(kExchangeInterface), call.member()));
    if (call.signature() != QLatin1String(method->signature))
        return call.createErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("%1 takes the arguments \"%2\", not \"%3\"")
                .arg(call.member(), QLatin1String(method->signature), call.signature()));
    if (!call.arguments().isEmpty() && call.arguments().constFirst().toString().size() > kLongestText)
        return call.createErrorReply(ErrorName(ExchangeOutcome::TooLong), FromAnsi(formats::kTooLongText));
    if (!started_)
        return call.createErrorReply(
            kStartingError,
            QStringLiteral("Refdexor is still starting; call again when its start-up has ended"));
    if (running_)
        return call.createErrorReply(
            ErrorName(ExchangeOutcome::Busy),
            QStringLiteral("Another exchange is running; call again when it has finished"));
    return std::nullopt;
}

void ExchangeService::Run(const QDBusMessage& call) {
    std::optional<std::string> text;
    if (call.member() == QLatin1String("ConvertText")) text = ToAnsi(call.arguments().value(0).toString());
    formats::ExchangeResult result = program_.Exchange(text);
    running_ = false;
    bus_.send(Answer(call, result));
}

}  // namespace gui
