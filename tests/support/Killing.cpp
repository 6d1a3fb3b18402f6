#include "Killing.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace testing_support {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

// Waits for the child until `deadline` and then kills it; its wait status.
int KillAt(pid_t child, Clock::time_point deadline) {
    int status = 0;
    for (;;) {
        if (::waitpid(child, &status, WNOHANG) == child) return status;
        auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) break;
        std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(1)));
    }
    ::kill(child, SIGKILL);
    return WaitFor(child);
}

}  // namespace

int WaitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

int KillAtRandomMoments(const std::function<pid_t()>& start, int cuts,
                        const std::function<void(int)>& check) {
    pid_t timed = start();
    // Only the child's life is timed: what `start` prepares before it is not killed.
    auto began = Clock::now();
    WaitFor(timed);
    auto took = std::chrono::duration_cast<microseconds>(Clock::now() - began);
    // A fixed seed: a failing moment comes back on the next run.
    std::mt19937 random(20261220);
    int cut = 0;
    for (int round = 0; cut < cuts && round < 3 * cuts; ++round) {
        std::uniform_int_distribution<long> moment(0, took.count() * 6 / 5);
        pid_t child = start();
        began = Clock::now();
        int status = KillAt(child, began + microseconds(moment(random)));
        if (WIFSIGNALED(status))
            ++cut;
        else
            took = std::chrono::duration_cast<microseconds>(Clock::now() - began);
        check(round);
    }
    return cut;
}

}  // namespace testing_support
