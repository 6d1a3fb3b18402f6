/*
 * Starts a program with its output and errors sent to files, waits for it and reports how it
 * ended; a scratch folder that lives as long as its object can hold those files.
 */
#include "csl/ChildProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "csl/CslStyles.h"

extern char** environ;

namespace csl {

ScratchFolder::ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    // A relative TMPDIR is passed over for /tmp, so the path does not depend on the working
    // folder.
    std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/refdexor-csl-XXXXXX";
    // mkdtemp replaces the six X in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data()))
        throw CslError("cannot make a scratch folder in " + pattern.substr(0, pattern.rfind('/')) + ": " +
                       std::generic_category().message(errno));
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // With an error code remove_all reports failure without throwing a filesystem error, which
    // must not leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ProgramEnd RunToEnd(const std::string& program, const std::vector<std::string>& arguments,
                    const std::filesystem::path& outFile, const std::filesystem::path& errFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A program that reads its input meets the end at once instead of waiting on the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ProgramEnd end;
    if (failed != 0) return end;
    int status = 0;
    // A signal can interrupt the wait while the program still runs, so the wait is repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    end.started = true;
    end.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // posix_spawnp reports a program it could not execute as exit status 127.
    if (end.status == 127) end.started = false;
    return end;
}

}  // namespace csl
