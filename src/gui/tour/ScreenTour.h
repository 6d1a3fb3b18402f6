#pragma once
// A developer's aid, built as its own program (refdexor-screen-tour) and never
// shipped: with REFDEXOR_SCREEN_TOUR set to a folder, the program walks through its
// windows by itself and saves a picture of the screen at each step, so the looks can
// be checked on a machine without a desktop (under Xvfb).

#include <QString>
#include <functional>
#include <vector>

namespace gui {

class MainWindow;

class ScreenTour {
public:
    using Perform = std::function<void(int command)>;

    // Nothing happens unless the variable names a folder.
    static void StartIfAsked(MainWindow& window, Perform perform);
};

}  // namespace gui
