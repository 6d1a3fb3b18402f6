#pragma once
// kill -9 at random moments of a process's work, as a crash or a power cut does.

#include <sys/types.h>

#include <functional>

namespace testing_support {

// Waits for the child and returns its wait status.
int WaitFor(pid_t child);

// Times one whole run of `start` (which starts a process and returns its id), then
// starts it `rounds` times more and kills each with SIGKILL at a random moment within
// 1.2 times that, calling `check(round)` after each. Returns how many runs
// the kill cut short.
int KillAtRandomMoments(const std::function<pid_t()>& start, int rounds,
                        const std::function<void(int)>& check);

}  // namespace testing_support
