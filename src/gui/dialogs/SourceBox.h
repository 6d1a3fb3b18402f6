#pragma once

#include "core/SourceDialog.h"
#include "gui/dialogs/BoundDialog.h"

namespace gui {

// The source fields of the shown item and its Book Reference box.
class SourceBox : public DialogWindow<core::SourceDialog> {
public:
    SourceBox(Logic& logic, QWidget* parent);
};

}  // namespace gui
