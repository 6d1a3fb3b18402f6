#include "gui/ExchangeService.h"

#include <QClipboard>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <optional>
#include <string>

#include "gui/chrome/TextConversion.h"

namespace gui {
namespace {

const QString kStartingError = QStringLiteral("org.refdexor.Refdexor.Error.Starting");
const QString kBusyError = QStringLiteral("org.refdexor.Refdexor.Error.Busy");
const QString kTooLongError = QStringLiteral("org.refdexor.Refdexor.Error.TooLong");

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

bool IsCall(const QDBusMessage& m, const char* member, const char* signature) {
    return m.type() == QDBusMessage::MethodCallMessage && m.member() == QLatin1String(member) &&
           m.signature() == QLatin1String(signature) &&
           (m.interface().isEmpty() || m.interface() == QLatin1String(kExchangeInterface));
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
    serving_ = true;
    return true;
}

QString ExchangeService::introspect(const QString&) const { return InterfaceXml(); }

bool ExchangeService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    if (!IsCall(message, "Convert", "") && !IsCall(message, "ConvertText", "s")) return false;
    if (!started_) {
        connection.send(message.createErrorReply(
            kStartingError,
            QStringLiteral("Refdexor is still starting; call again when its start-up has ended")));
        return true;
    }
    if (running_) {
        connection.send(message.createErrorReply(
            kBusyError, QStringLiteral("Another exchange is running; call again when it has finished")));
        return true;
    }
    running_ = true;
    // The reply follows once the exchange has run: the call returns at once.
    QTimer::singleShot(0, this, [this, message] { Run(message); });
    return true;
}

void ExchangeService::Run(const QDBusMessage& call) {
    std::optional<std::string> text;
    if (call.member() == QLatin1String("ConvertText")) text = ToAnsi(call.arguments().value(0).toString());
    import::ExchangeResult result = program_.Exchange(text);
    running_ = false;
    if (result.outcome == import::ExchangeOutcome::TooLong) {
        bus_.send(call.createErrorReply(kTooLongError, FromAnsi(import::kTooLongText)));
        return;
    }
    if (result.outcome == import::ExchangeOutcome::Busy) {
        bus_.send(call.createErrorReply(kBusyError, FromAnsi(import::kDialogOpenText)));
        return;
    }
    bus_.send(call.createReply(FromAnsi(result.formatted)));
}

bool ClipboardOnBus::Serve() {
    return QDBusConnection::sessionBus().registerObject(QLatin1String(kClipboardPath), this,
                                                        QDBusConnection::ExportScriptableSlots);
}

void ClipboardOnBus::SetText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

QString ClipboardOnBus::Text() const { return QGuiApplication::clipboard()->text(); }

}  // namespace gui
