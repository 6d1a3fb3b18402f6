#pragma once
// A PostgreSQL server of the tests' own: initdb into a scratch folder, postgres listening
// only on a Unix socket in it (no TCP port, no system service), stopped and removed at the
// end. The server refuses to run as root, so a test run as root starts it as an
// unprivileged user.

#include <string>

namespace testing_support {

class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Empty when the server runs; else why it could not be started (the tests skip then).
    const std::string& WhyNotRunning() const { return whyNot_; }
    // The name of `library` on this server, as the user types it.
    std::string LibraryName(const std::string& library) const;
    // The connection part alone, and the socket folder.
    std::string ConnectionUri() const;
    const std::string& SocketFolder() const { return folder_; }

    // Stops the server at once, as a crash or a pulled cable does to its clients, and starts it again.
    void Stop();
    void Start();

private:
    std::string Run(const std::string& program, const std::string& arguments) const;

    std::string folder_;
    std::string runAs_;  // the user the server runs as, when the tests run as root
    std::string whyNot_;
};

// One server for every test of the program, started by the first that asks.
PostgresServer& SharedPostgresServer();

}  // namespace testing_support
