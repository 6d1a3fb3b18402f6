#pragma once

#include "gui/dialogs/BoundDialog.h"
#include "styles/StyleEditor.h"

namespace gui {

// Every field of a journal style.
class StyleEditorBox : public DialogWindow<styles::StyleEditorDialog> {
public:
    StyleEditorBox(Logic& logic, QWidget* parent);
};

}  // namespace gui
