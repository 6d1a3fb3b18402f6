#include "gui/OthersChangesWatch.h"

namespace gui {

namespace {
// Well inside the second within which every copy is to show another's change.
constexpr int kTickMs = 250;
}  // namespace

OthersChangesWatch::OthersChangesWatch(shell::Program& program) : program_(program) {
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Follow(); });
    timer_.start();
}

void OthersChangesWatch::Follow() {
    program_.FollowOthersChanges();
    WatchDescriptor();
}

void OthersChangesWatch::WatchDescriptor() {
    int descriptor = program_.ChangeSignal();
    if (descriptor == descriptor_) return;
    // The old notifier may be the one whose signal runs now: it goes once that returns.
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_.release()->deleteLater();
    }
    descriptor_ = descriptor;
    if (descriptor < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { Follow(); });
}

}  // namespace gui
