#pragma once
// A developer's aid, built as its own program (refdexor-screen-tour) and never
// shipped: with REFDEXOR_SCREEN_TOUR set to a folder, the program walks through its
// windows by itself and saves a picture of the screen at each step, so the looks can
// be checked on a machine without a desktop (under Xvfb). With REFDEXOR_SCREENSHOTS set
// to a folder instead, it makes the pictures the software centres show: the main window,
// the project window and RefdexView, each drawn by itself (so offscreen too) into
// main.png, project.png and refdexview.png; the build runs it so.

#include <QString>
#include <functional>
#include <vector>

namespace gui {

class MainWindow;

class ScreenTour {
public:
    using Perform = std::function<void(int command)>;

    // Nothing happens unless one of the variables names a folder. A picture that could
    // not be made ends the program with 1.
    static void StartIfAsked(MainWindow& window, Perform perform);
};

}  // namespace gui
