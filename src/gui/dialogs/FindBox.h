#pragma once

#include "gui/dialogs/BoundDialog.h"
#include "search/Find.h"

namespace gui {

// The expression, Case Sensitive, Search Abstract and the operators' legend.
class FindBox : public DialogWindow<search::FindDialog> {
public:
    FindBox(Logic& logic, QWidget* parent);
};

}  // namespace gui
