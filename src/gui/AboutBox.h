#pragma once

#include "gui/BoundDialog.h"
#include "shell/AboutDialog.h"

namespace gui {

class AboutBox : public BoundDialog {
public:
    AboutBox(shell::AboutDialog& logic, QWidget* parent);
};

}  // namespace gui
