// Delete Record of record 1 with the desktop program's own status popup (the progress
// the user watches), every other part of the port quiet:
//   delete_window_bench FILE
// Timed as a whole process beside `core_bench delete FILE` by compare.sh. Run it with
// QT_QPA_PLATFORM=offscreen where there is no display.

#include <QApplication>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "QuietPort.h"
#include "core/RecordOperations.h"
#include "gui/chrome/PopupWindows.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: delete_window_bench FILE\n");
        return 2;
    }
    QApplication app(argc, argv);
    try {
        guichrome::PopupWindows popups;
        bench_support::QuietPort quiet;
        platform::Port port = quiet.Get().With(popups);
        core::EditingState state;
        state.database = record::OpenDatabase(argv[1]);
        if (!state.database) throw std::runtime_error(std::string("cannot open ") + argv[1]);
        state.IsNewItem = false;
        state.CurrentRecord = 0;
        core::DeleteRecord(state, port);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "delete_window_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
