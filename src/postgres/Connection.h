#pragma once
// One connection to the server through libpq. Every statement is sent with its values as
// parameters, never spliced into the SQL text.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "postgres/Libpq.h"

namespace postgres {

class Result {
public:
    explicit Result(PGresult* result) : result_(result, Pq().PQclear) {}
    int Rows() const { return Pq().PQntuples(result_.get()); }
    bool IsNull(int row, int column) const { return Pq().PQgetisnull(result_.get(), row, column) != 0; }
    std::string_view Text(int row, int column) const {
        return {Pq().PQgetvalue(result_.get(), row, column),
                static_cast<std::size_t>(Pq().PQgetlength(result_.get(), row, column))};
    }
    long long Number(int row, int column) const;
    std::string_view CommandTag() const { return Pq().PQcmdStatus(result_.get()); }
    ExecStatusType Status() const { return Pq().PQresultStatus(result_.get()); }
    const char* ErrorMessage() const { return Pq().PQresultErrorMessage(result_.get()); }
    const char* ErrorField(int field) const { return Pq().PQresultErrorField(result_.get(), field); }

private:
    std::unique_ptr<PGresult, decltype(Libpq::PQclear)> result_;
};

class Connection {
public:
    // `shownName` is what the messages name (the library's name, which holds no password).
    Connection(std::string connection, std::string shownName);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Connects anew when the connection was lost (the server restarted, the network came
    // back); throws record::StoreUnavailable when the server still cannot be reached.
    // True when it had to connect anew.
    bool EnsureConnected();
    bool Connected() const;

    // Runs one statement; a failure throws: record::StoreUnavailable when the server is out
    // of reach, record::WriteRefused when the user may not change the tables, else IoError.
    Result Run(const std::string& sql, const std::vector<std::string>& values = {});
    // For the clean-up of an undone change, which must not throw.
    void RunQuietly(const char* sql);

    int Socket() const;
    int BackendPid() const;
    // Reads what the server sent unasked; false when the connection is gone.
    bool ConsumeInput();
    // The next notification from another connection, if any: its payload.
    bool NextNotification(std::string& payload);

private:
    void Connect();
    [[noreturn]] void ThrowUnreachable(const std::string& operation, const std::string& why) const;

    std::string connection_;
    std::string shownName_;
    PGconn* conn_ = nullptr;
    bool lost_ = false;  // a statement failed for the connection: the next one connects anew
};

}  // namespace postgres
