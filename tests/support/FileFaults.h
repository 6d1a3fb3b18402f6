#pragma once
// Failing the program's file system calls, as a full disk or a failing device does.

#include <cerrno>
#include <memory>

#include "record/FileCalls.h"

namespace testing_support {

struct Fault {
    record::FileCall call;
    // The n-th such call from now, counting every file, fails.
    int n;
    int code = EIO;
    // Instead of failing, a write puts half its bytes, and every later write of that
    // kind fails with ENOSPC: a disk that fills up in the middle of a write.
    bool shortWrite = false;
    // Every such call from the n-th on fails, as in a folder that takes no new file.
    bool onward = false;
};

// Injects the fault for as long as it lives.
class FailingCall {
public:
    explicit FailingCall(const Fault& fault);
    ~FailingCall();
    FailingCall(const FailingCall&) = delete;
    FailingCall& operator=(const FailingCall&) = delete;
    // Whether the n-th call came (else the code made fewer such calls).
    bool Happened() const { return state_->seen >= state_->fault.n; }

private:
    struct State {
        Fault fault;
        int seen = 0;
    };
    std::shared_ptr<State> state_;
    record::FileCallHook previous_;
};

}  // namespace testing_support
