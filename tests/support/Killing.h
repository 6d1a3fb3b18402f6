#pragma once
// kill -9 at random moments of a process's work, as a crash or a power cut does.

#include <sys/types.h>

#include <functional>

namespace testing_support {

// Waits for the child and returns its wait status.
int WaitFor(pid_t child);

// Times one whole run of `start` (which starts a process and returns its id), then
// starts it again and again, killing each with SIGKILL at a random moment within 1.2
// times the last whole run, and calls `check(round)` after each, until `cuts` runs
// were cut short by the kill or three times as many were started. A run that ends
// before its kill is timed anew, so the moments follow the machine's speed as its
// load comes and goes. Returns how many runs the kill cut short.
int KillAtRandomMoments(const std::function<pid_t()>& start, int cuts, const std::function<void(int)>& check);

}  // namespace testing_support
