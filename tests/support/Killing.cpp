#include "Killing.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace testing_support {

int WaitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

int KillAtRandomMoments(const std::function<pid_t()>& start, int rounds,
                        const std::function<void(int)>& check) {
    using std::chrono::microseconds;
    pid_t timed = start();
    // Only the child's life is timed: what `start` prepares before it is not killed.
    auto began = std::chrono::steady_clock::now();
    WaitFor(timed);
    auto took = std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - began);
    // A fixed seed: a failing moment comes back on the next run.
    std::mt19937 random(20261220);
    std::uniform_int_distribution<long> moment(0, took.count() * 6 / 5);
    int cut = 0;
    for (int round = 0; round < rounds; ++round) {
        pid_t child = start();
        std::this_thread::sleep_for(microseconds(moment(random)));
        ::kill(child, SIGKILL);
        if (WIFSIGNALED(WaitFor(child))) ++cut;
        check(round);
    }
    return cut;
}

}  // namespace testing_support
