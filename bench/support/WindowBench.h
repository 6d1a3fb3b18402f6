#pragma once
// What the benchmarks of the desktop program's windows share: the program on a database,
// and how long a window takes to show what it lists (the moment the watched widget, a
// list's viewport, is first painted, on a clock started before the command).

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <cstdio>

#include "gui/RefdexApplication.h"
#include "record/ReferenceDatabase.h"

namespace bench_support {

// The main window showing the first record of database `name`, on the screen; false (after
// saying so, as `tool`) when the database cannot be opened.
inline bool ShowDatabase(gui::RefdexApplication& app, const char* name, record::DatabaseOpening how,
                         const char* tool) {
    core::EditingState& editing = app.Program().editing;
    editing.database = record::OpenDatabase(name, how);
    if (!editing.database) {
        std::fprintf(stderr, "%s: cannot open %s\n", tool, name);
        return false;
    }
    core::ShowRecord(editing, app.Program().port);
    app.Window().show();
    QApplication::processEvents();
    return true;
}

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QElapsedTimer& clock) : clock_(clock) {}
    // Nanoseconds on the clock; -1 until the first paint.
    qint64 at = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && at < 0) at = clock_.nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer& clock_;
};

}  // namespace bench_support
