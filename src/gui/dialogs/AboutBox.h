#pragma once

#include "gui/dialogs/BoundDialog.h"
#include "shell/AboutDialog.h"

namespace gui {

class AboutBox : public DialogWindow<shell::AboutDialog> {
public:
    AboutBox(Logic& logic, QWidget* parent);
};

}  // namespace gui
