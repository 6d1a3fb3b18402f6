// Opens the list window on a database and prints how long it took until the list
// was on the screen and painted: command 401 to the first paint of its lines.
//
// usage: list_window_open DB.rdx   (with QT_QPA_PLATFORM=offscreen, or under Xvfb)

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <cstdio>

#include "WindowBench.h"

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: list_window_open DB.rdx\n");
        return 2;
    }
    gui::RefdexApplication app;
    if (!bench_support::ShowDatabase(app, argv[1], record::DatabaseOpening::ReadOnly, "list_window_open"))
        return 2;

    QElapsedTimer clock;
    bench_support::FirstPaint paint(clock);
    clock.start();
    app.Program().Perform(shell::Command::RefdexView);
    qint64 built = clock.nsecsElapsed();
    gui::ListBox* window = app.ListWindow().Window();
    if (!window) return 1;
    window->List()->viewport()->installEventFilter(&paint);
    window->List()->viewport()->update();
    while (paint.at < 0 && clock.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("lines %d, command %.1f ms, first paint %.1f ms\n", window->List()->model()->rowCount(),
                static_cast<double>(built) / 1e6, static_cast<double>(paint.at) / 1e6);
    return paint.at < 0 ? 1 : 0;
}
