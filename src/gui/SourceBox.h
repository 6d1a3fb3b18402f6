#pragma once

#include "core/SourceDialog.h"
#include "gui/BoundDialog.h"

namespace gui {

// SOURCE, "Citation Source": the source fields of the item in the main window.
class SourceBox : public BoundDialog {
public:
    SourceBox(core::SourceDialog& logic, QWidget* parent);
};

}  // namespace gui
