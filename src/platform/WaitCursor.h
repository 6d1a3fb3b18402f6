#pragma once
// The cursor around a piece of work: the arrow comes back on every way out, a failing
// read included.

#include "platform/Port.h"

namespace platform {

// For work that puts the hourglass up itself (an import, once for every record).
class ArrowOnExit {
public:
    explicit ArrowOnExit(Cursor& cursor) : cursor_(cursor) {}
    ~ArrowOnExit() { cursor_.Arrow(); }
    ArrowOnExit(const ArrowOnExit&) = delete;
    ArrowOnExit& operator=(const ArrowOnExit&) = delete;

protected:
    Cursor& cursor_;
};

// The hourglass from now until the arrow comes back.
class WaitCursor : public ArrowOnExit {
public:
    explicit WaitCursor(Cursor& cursor) : ArrowOnExit(cursor) { cursor_.Wait(); }
};

}  // namespace platform
