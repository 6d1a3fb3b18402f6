#pragma once

#include "gui/dialogs/BoundDialog.h"
#include "shell/SharedLibraryDialog.h"

namespace gui {

// Server, port, database, user and library, a hint on passwords, OK and Cancel.
class SharedLibraryBox : public DialogWindow<shell::SharedLibraryDialog> {
public:
    SharedLibraryBox(Logic& logic, QWidget* parent);
};

}  // namespace gui
