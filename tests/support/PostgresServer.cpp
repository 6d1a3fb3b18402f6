#include "PostgresServer.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace testing_support {

namespace {

// Where Debian puts the server's programs (REFDEX_POSTGRES_BIN, found at configure time).
std::string ServerProgram(const std::string& name) {
#ifdef REFDEX_POSTGRES_BIN
    return std::string(REFDEX_POSTGRES_BIN) + "/" + name;
#else
    return name;
#endif
}

std::string UnprivilegedUser() {
    for (const char* user : {"postgres", "nobody"})
        if (getpwnam(user)) return user;
    return "";
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

PostgresServer::PostgresServer() {
    if (!std::filesystem::exists(ServerProgram("pg_ctl"))) {
        whyNot_ = "the PostgreSQL server programs are not installed (" + ServerProgram("pg_ctl") + ")";
        return;
    }
    char folder[] = "/tmp/refdex-pg-XXXXXX";
    if (!mkdtemp(folder)) {
        whyNot_ = "no scratch folder for the server";
        return;
    }
    folder_ = folder;
    if (geteuid() == 0) {
        runAs_ = UnprivilegedUser();
        passwd* user = runAs_.empty() ? nullptr : getpwnam(runAs_.c_str());
        if (!user || chown(folder, user->pw_uid, user->pw_gid) != 0) {
            whyNot_ = "run as root, and no unprivileged user to start the server as";
            return;
        }
    }
    std::string log =
        Run(ServerProgram("initdb"),
            "-D " + Quoted(folder_ + "/data") + " -U refdex --auth=trust -E UTF8 --locale=C --no-sync");
    if (!std::filesystem::exists(folder_ + "/data/PG_VERSION")) {
        whyNot_ = "initdb failed: " + log;
        return;
    }
    Start();
}

PostgresServer::~PostgresServer() {
    if (folder_.empty()) return;
    if (whyNot_.empty()) Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string PostgresServer::Run(const std::string& program, const std::string& arguments) const {
    std::string command = runAs_.empty() ? "" : "runuser -u " + runAs_ + " -- ";
    command += Quoted(program) + " " + arguments + " 2>&1";
    std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    if (!pipe) return "cannot run " + program;
    char buffer[512];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, n);
    return output;
}

void PostgresServer::Start() {
    // fsync off: the tests need no durability across a power cut, and it keeps them quick.
    std::string options = "-k " + folder_ + " -c listen_addresses='' -c fsync=off -c max_connections=40";
    std::string log = Run(ServerProgram("pg_ctl"), "-D " + Quoted(folder_ + "/data") + " -l " +
                                                       Quoted(folder_ + "/server.log") + " -w -t 30 -o " +
                                                       Quoted(options) + " start");
    if (!std::filesystem::exists(folder_ + "/.s.PGSQL.5432")) whyNot_ = "the server did not start: " + log;
}

void PostgresServer::Stop() {
    Run(ServerProgram("pg_ctl"), "-D " + Quoted(folder_ + "/data") + " -m immediate -w -t 30 stop");
}

std::string PostgresServer::ConnectionUri() const {
    std::string encoded;
    for (char c : folder_) encoded += c == '/' ? std::string("%2F") : std::string(1, c);
    return "postgresql://refdex@" + encoded + "/postgres";
}

std::string PostgresServer::LibraryName(const std::string& library) const {
    return ConnectionUri() + "?library=" + library;
}

PostgresServer& SharedPostgresServer() {
    static PostgresServer server;
    return server;
}

}  // namespace testing_support
