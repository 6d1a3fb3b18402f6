#pragma once

#include "gui/dialogs/BoundDialog.h"
#include "styles/CslStylesDialog.h"

class QLabel;
class QListWidget;

namespace gui {

// The search box, the list of styles with a tick each, the count, OK and Cancel.
class CslStylesBox : public DialogWindow<styles::CslStylesDialog> {
public:
    CslStylesBox(Logic& logic, QWidget* parent);

private:
    void ShowList();

    Logic& logic_;
    QListWidget* list_;
    QLabel* count_;
};

}  // namespace gui
