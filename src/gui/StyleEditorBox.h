#pragma once

#include "gui/BoundDialog.h"
#include "styles/StyleEditor.h"

namespace gui {

// STYLEEDIT, "Style Editor": every field of a journal style.
class StyleEditorBox : public BoundDialog {
public:
    StyleEditorBox(styles::StyleEditorDialog& logic, QWidget* parent);
};

}  // namespace gui
