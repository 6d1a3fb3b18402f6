#pragma once
// Follows what other copies change in a shared library while this one shows it: the
// store's descriptor under a socket notifier wakes the program when the server says
// something; a short timer sets the notifier on the open database's descriptor again
// (another database may have been opened, the connection made anew) and takes what
// arrived while the program itself was talking to the server.

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

#include "shell/Program.h"

namespace gui {

class OthersChangesWatch : public QObject {
public:
    explicit OthersChangesWatch(shell::Program& program);

private:
    void Follow();
    void WatchDescriptor();

    shell::Program& program_;
    QTimer timer_;
    std::unique_ptr<QSocketNotifier> notifier_;
    int descriptor_ = -1;
};

}  // namespace gui
