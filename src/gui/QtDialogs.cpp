#include "gui/QtDialogs.h"

#include <stdexcept>

#include "gui/AboutBox.h"
#include "gui/FindBox.h"
#include "gui/GoToBox.h"
#include "gui/PrintBox.h"
#include "gui/SourceBox.h"
#include "gui/StyleEditorBox.h"

namespace gui {

namespace {

// Shows `dialog` in a `Window` when it is a `Logic`.
template <class Logic, class Window>
bool RunAs(platform::DialogLogic& dialog, QWidget* parent) {
    auto* logic = dynamic_cast<Logic*>(&dialog);
    if (!logic) return false;
    Window window(*logic, parent);
    window.RunModal();
    return true;
}

}  // namespace

void QtDialogs::Run(platform::DialogLogic& dialog) {
    if (RunAs<shell::AboutDialog, AboutBox>(dialog, parent_)) return;
    if (RunAs<core::GoToDialog, GoToBox>(dialog, parent_)) return;
    if (RunAs<core::SourceDialog, SourceBox>(dialog, parent_)) return;
    if (RunAs<search::FindDialog, FindBox>(dialog, parent_)) return;
    if (RunAs<styles::StyleEditorDialog, StyleEditorBox>(dialog, parent_)) return;
    if (RunAs<print::PrintDialog, PrintBox>(dialog, parent_)) return;
    if (RunAs<print::SelectPrinterDialog, SelectPrinterBox>(dialog, parent_)) return;
    throw std::logic_error("the desktop program has no window for this dialog");
}

}  // namespace gui
