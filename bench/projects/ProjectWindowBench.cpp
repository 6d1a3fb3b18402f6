// The project commands with the desktop program's own windows, clipboard and popups:
//   project_window_bench open PRO [RUNS]          Open Project until the window is on the
//                                                 screen with its list painted; the
//                                                 milliseconds of each opening and the median
//   project_window_bench export PRO OUT STYLES    Export Project (705), numbered, in style 0,
//                                                 with the Qt clipboard and status popup
// Run it with QT_QPA_PLATFORM=offscreen where there is no display.

#include <QApplication>
#include <QListView>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "QuietPort.h"
#include "gui/chrome/PopupWindows.h"
#include "gui/port/QtPort.h"
#include "gui/port/QtProjectWindow.h"
#include "projects/ExportProject.h"
#include "projects/ProjectCommands.h"

namespace {

int OpenWindow(const std::string& project, int runs) {
    QWidget owner;
    owner.show();
    gui::QtProjectWindow window;
    window.SetOwner(&owner);
    bench_support::QuietPort quiet;
    quiet.name = project;
    platform::Port port = quiet.Get().With(window);

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        projects::ProjectState state;
        auto start = std::chrono::steady_clock::now();
        projects::OpenProject(state, port);
        gui::ProjectBox* box = window.Window();
        if (!box) return 1;
        // The window counts as open once its list has painted its first lines.
        box->List()->viewport()->repaint();
        QApplication::processEvents();
        auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        std::printf("opening %d: %.1f ms, %d lines\n", run + 1, times.back(),
                    box->List()->model()->rowCount());
        projects::CloseProject(state, port);
        QApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    std::printf("median %.1f ms (min %.1f, max %.1f)\n", times[times.size() / 2], times.front(),
                times.back());
    return 0;
}

int Export(const std::string& project, const std::string& out, const std::string& styleFile) {
    QWidget owner;
    owner.show();
    gui::QtProjectWindow window;
    window.SetOwner(&owner);
    gui::QtClipboard clipboard;
    guichrome::PopupWindows popups;
    bench_support::QuietPort quiet;
    platform::Port port = quiet.Get().With(clipboard).With(popups).With(window);

    projects::ProjectState state;
    quiet.name = project;
    projects::OpenProject(state, port);
    styles::StyleState styles;
    if (!styles.styleFile.Open(styleFile)) return 1;
    styles.CurrentStyle = 0;
    quiet.name = out;
    auto start = std::chrono::steady_clock::now();
    projects::ExportProject(state, styles, port);
    auto end = std::chrono::steady_clock::now();
    std::printf("export: %.1f ms\n", std::chrono::duration<double, std::milli>(end - start).count());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "open" && argc >= 3) return OpenWindow(argv[2], argc > 3 ? std::atoi(argv[3]) : 5);
    if (mode == "export" && argc == 5) return Export(argv[2], argv[3], argv[4]);
    std::fprintf(stderr, "usage: project_window_bench open PRO [RUNS] | export PRO OUT STYLES\n");
    return 2;
}
