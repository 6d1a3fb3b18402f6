#pragma once
// The fault sweep: a command that writes is run with the n-th call of each kind its
// writes make failing, n = 1, 2, ... until it passes without reaching that call; after
// every run each file it writes is opened again (rolling back what a journal holds)
// and must hold exactly its old bytes or exactly its new ones (no file where it had
// none, when the command failed), with no journal or temporary file left in the folder;
// files that change together must all be old or all be new.
// A failed close, which comes after the sync, must not fail the command.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct WatchedFile {
    std::string name;
    std::size_t recordSize;
};

struct SweepCase {
    std::string name;
    // Makes the folder's files and the command's state afresh.
    std::function<void()> prepare;
    // The command; an IoError from it is the injected failure.
    std::function<void()> run;
    // Drops the command's state (its open files), as the end of the program does.
    std::function<void()> release;
    std::vector<WatchedFile> files;
    // The files change as one (a database and its companion): after any run, all of them
    // hold their old records or all of them their new ones.
    bool together = false;
};

void SweepFaults(const std::filesystem::path& folder, const SweepCase& sweep);

}  // namespace testing_support
