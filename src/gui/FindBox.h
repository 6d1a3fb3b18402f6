#pragma once

#include "gui/BoundDialog.h"
#include "search/Find.h"

namespace gui {

// FINDDLG, "Find...": the search expression, two options and the operators' legend.
class FindBox : public BoundDialog {
public:
    FindBox(search::FindDialog& logic, QWidget* parent);
};

}  // namespace gui
