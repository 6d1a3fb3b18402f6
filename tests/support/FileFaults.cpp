#include "FileFaults.h"

namespace testing_support {

FailingCall::FailingCall(const Fault& fault) : state_(std::make_shared<State>(State{fault})) {
    previous_ = record::SetFileCallHook([state = state_](record::FileCall call) {
        record::CallOutcome outcome;
        if (call != state->fault.call) return outcome;
        int seen = ++state->seen;
        if (seen < state->fault.n) return outcome;
        if (!state->fault.shortWrite) {
            if (seen == state->fault.n || state->fault.onward) outcome.error = state->fault.code;
        } else if (seen == state->fault.n) {
            outcome.shortWrite = true;
        } else {
            outcome.error = ENOSPC;
        }
        return outcome;
    });
}

FailingCall::~FailingCall() { record::SetFileCallHook(std::move(previous_)); }

}  // namespace testing_support
