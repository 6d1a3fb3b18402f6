#include "postgres/Connection.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include "record/IoError.h"

namespace postgres {

namespace {

std::string Trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // libpq's messages can run over several lines, the later ones indented; the user
    // reads them as one.
    std::string line;
    for (char c : text) {
        if (c == '\n' || c == '\t') c = ' ';
        if (c != ' ' || (!line.empty() && line.back() != ' ')) line += c;
    }
    return line;
}

std::string Sentence(std::string text) {
    if (text.empty() || (text.back() != '.' && text.back() != '?' && text.back() != '!')) text += '.';
    return text;
}

// SQLSTATE class 42501 (insufficient privilege) and 25006 (read-only transaction).
bool IsRefusal(const char* state) {
    return state && (std::strcmp(state, "42501") == 0 || std::strcmp(state, "25006") == 0);
}

// libpq's own failures carry no SQLSTATE; class 08 is a connection exception, 57P the
// server shutting down or starting.
bool IsLostConnection(const char* state) {
    return !state || std::strncmp(state, "08", 2) == 0 || std::strncmp(state, "57P", 3) == 0;
}

}  // namespace

long long Result::Number(int row, int column) const {
    std::string_view text = Text(row, column);
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Connection::Connection(std::string connection, std::string shownName)
    : connection_(std::move(connection)), shownName_(std::move(shownName)) {
    Connect();
}

Connection::~Connection() {
    if (conn_) Pq().PQfinish(conn_);
}

void Connection::Connect() {
    if (conn_) Pq().PQfinish(conn_);
    lost_ = false;
    // The name comes first so that it may set a timeout of its own; the encoding comes
    // last, since the records' text is converted here and nowhere else.
    const char* keywords[] = {"connect_timeout", "dbname", "fallback_application_name", "client_encoding",
                              nullptr};
    const char* values[] = {"10", connection_.c_str(), "refdexor", "UTF8", nullptr};
    conn_ = Pq(shownName_.c_str()).PQconnectdbParams(keywords, values, 1);
    if (!conn_)
        throw record::StoreUnavailable(ENOMEM, shownName_, "cannot reach the shared library",
                                       "out of memory");
    if (Pq().PQstatus(conn_) != CONNECTION_OK) {
        // Thrown from the constructor too, where no destructor would free it.
        std::string why = Pq().PQerrorMessage(conn_);
        Pq().PQfinish(conn_);
        conn_ = nullptr;
        ThrowUnreachable("cannot reach the shared library", why);
    }
    // The store reads bytea in this form whatever the server's setting.
    Pq().PQclear(Pq().PQexec(conn_, "SET bytea_output = 'hex'"));
    // The server's notices (a shutdown announced) would go to the standard error.
    Pq().PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

bool Connection::Connected() const { return conn_ && !lost_ && Pq().PQstatus(conn_) == CONNECTION_OK; }

bool Connection::EnsureConnected() {
    if (Connected()) return false;
    Connect();
    return true;
}

void Connection::ThrowUnreachable(const std::string& operation, const std::string& why) const {
    throw record::StoreUnavailable(
        ECONNREFUSED, shownName_, operation,
        Sentence(Trimmed(why.c_str())) + " Nothing was changed; the next command connects again.");
}

Result Connection::Run(const std::string& sql, const std::vector<std::string>& values) {
    std::vector<const char*> pointers;
    pointers.reserve(values.size());
    for (const std::string& value : values) pointers.push_back(value.c_str());
    Result result(Pq().PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                    pointers.data(), nullptr, nullptr, 0));
    ExecStatusType status = result.Status();
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    const char* state = result.ErrorField(PG_DIAG_SQLSTATE);
    if (!Connected() || IsLostConnection(state)) {
        lost_ = true;
        ThrowUnreachable("lost the connection to the shared library", Pq().PQerrorMessage(conn_));
    }
    std::string why = Trimmed(result.ErrorMessage());
    if (IsRefusal(state))
        throw record::WriteRefused("The shared library " + shownName_ + " may only be read (" + why + ").");
    throw record::IoError(EIO, shownName_, "the server refused a statement of", why);
}

void Connection::RunQuietly(const char* sql) {
    if (Connected()) Pq().PQclear(Pq().PQexec(conn_, sql));
}

int Connection::Socket() const { return Connected() ? Pq().PQsocket(conn_) : -1; }

int Connection::BackendPid() const { return Connected() ? Pq().PQbackendPID(conn_) : 0; }

bool Connection::ConsumeInput() { return Connected() && Pq().PQconsumeInput(conn_) == 1; }

bool Connection::NextNotification(std::string& payload) {
    while (PGnotify* notice = Pq().PQnotifies(conn_)) {
        bool fromOther = notice->be_pid != Pq().PQbackendPID(conn_);
        payload = notice->extra ? notice->extra : "";
        Pq().PQfreemem(notice);
        if (fromOther) return true;
    }
    return false;
}

}  // namespace postgres
