#pragma once

#include "core/GoToDialog.h"
#include "gui/dialogs/BoundDialog.h"

namespace gui {

// The record count, First Item, Last Item, a number, Cancel.
class GoToBox : public DialogWindow<core::GoToDialog> {
public:
    GoToBox(Logic& logic, QWidget* parent);
};

}  // namespace gui
