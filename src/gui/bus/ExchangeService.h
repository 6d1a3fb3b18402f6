#pragma once
// The exchange on the session bus: other programs of the same user hand a reference
// over in the special format and get it back formatted in the chosen journal style.
// Only the first running copy owns the bus name and serves; the name is taken before
// the start-up, whose About box waits for the user, and calls until the start-up has
// ended are refused with a reason. A call is answered when its exchange has run on the
// event loop; the exchange shows no message box, which would keep the caller waiting
// for the user, and each refusal is an error of its own.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <optional>

#include "shell/Program.h"

namespace gui {

inline constexpr const char* kExchangeService = "org.refdexor.Refdexor";
inline constexpr const char* kExchangePath = "/org/refdexor/Refdexor";
inline constexpr const char* kExchangeInterface = "org.refdexor.Refdexor.Exchange";

// A record that a search found, as the bus carries it: "(is)".
struct SearchHit {
    int record;
    QString line;
};
QDBusArgument& operator<<(QDBusArgument& argument, const SearchHit& hit);
const QDBusArgument& operator>>(const QDBusArgument& argument, SearchHit& hit);

class ExchangeService : public QDBusVirtualObject {
    Q_OBJECT
public:
    explicit ExchangeService(shell::Program& program, QObject* parent = nullptr);
    ~ExchangeService() override;

    // Takes the bus name; false when another copy owns it (or there is no session bus),
    // and then this copy does not take part.
    bool Serve();
    // Calls are refused as "starting" until the start-up has ended.
    void StartUpEnded() { started_ = true; }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    // The error a call of the interface gets before any exchange runs (an unknown
    // method, wrong arguments, a text far too long, the start-up, another exchange),
    // or nothing when it is to run.
    std::optional<QDBusMessage> Refusal(const QDBusMessage& call) const;
    // The call is refused at once, or run on the event loop.
    bool Take(const QDBusMessage& message, const QDBusConnection& connection);
    void Run(const QDBusMessage& call);

    shell::Program& program_;
    QDBusConnection bus_;
    bool serving_ = false;
    bool started_ = false;
    bool running_ = false;
};

}  // namespace gui

Q_DECLARE_METATYPE(gui::SearchHit)
