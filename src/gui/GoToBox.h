#pragma once

#include "core/GoToDialog.h"
#include "gui/BoundDialog.h"

namespace gui {

// GOTODLG, "Go To...": the record count, First Item, Last Item, a number, Cancel.
class GoToBox : public BoundDialog {
public:
    GoToBox(core::GoToDialog& logic, QWidget* parent);
};

}  // namespace gui
