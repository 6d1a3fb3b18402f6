/*
 * Builds the search dialog from the logic's set-up values, with a legend of the operators beside
 * the buttons. What the user types or ticks stays in the widgets until Find is pressed, when the
 * expression and the two switches go to the logic together.
 */
#include "gui/dialogs/FindBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/chrome/TextConversion.h"
#include "gui/dialogs/DialogParts.h"

namespace gui {

namespace {

using search::FindDialog;

// The labels belong to the group and the group to the parent, so Qt deletes them all and the
// caller only has to place the result.
QGroupBox* OperatorsLegend(QWidget* parent) {
    auto* group = MakeGroup(parent, FindDialog::kOperatorsGroup);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(new QLabel(FromAnsi(FindDialog::kOperatorsHeading), group));
    // A label shows "&" as it is.
    for (const char* line : FindDialog::kOperatorsLegend) {
        auto* label = new QLabel(FromAnsi(line), group);
        label->setIndent(14);
        layout->addWidget(label);
    }
    return group;
}

}  // namespace

FindBox::FindBox(Logic& logic, QWidget* parent) : DialogWindow(logic, parent) {
    const search::FindValues& setUp = logic.SetUpValues();
    auto* expression = MakeEdit(this, Logic::kExpression, setUp.Expression);
    expression->setMinimumWidth(expression->fontMetrics().averageCharWidth() * 60);
    if (logic.SelectsOnOpen()) {
        // The edit clamps the anchor to the text, as the original control does.
        int anchor = std::min<int>(Logic::kSelectionAnchor, static_cast<int>(expression->text().size()));
        // The second argument is a length, not an end position. With an anchor of 5 and a caret of
        // 0 it would be -5, which selects backwards and leaves the cursor at the start.
        expression->setSelection(anchor, Logic::kSelectionCaret - anchor);
    }
    auto* caseSensitive = MakeCheckBox(this, Logic::kCaseSensitive, setUp.CaseSensitive);
    auto* searchAbstract = MakeCheckBox(this, Logic::kSearchAbstract, setUp.SearchAbstract);
    auto* find = MakeButton(this, Logic::kFindButton);
    find->setDefault(true);
    auto* cancel = MakeButton(this, platform::kCancelButton);
    // The widget pointers are captured by copy, because these local variables are gone by the time
    // the button is clicked.
    OnClick(find, [=, &logic] {
        logic.Find({EditText(expression), caseSensitive->isChecked(), searchAbstract->isChecked()});
    });
    CancelOn(cancel);

    auto* top = new QHBoxLayout;
    top->addWidget(MakeLabel(this, Logic::kExpressionLabel));
    top->addWidget(expression, 1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(14);
    grid->addWidget(find, 0, 0);
    grid->addWidget(caseSensitive, 0, 1);
    grid->addWidget(cancel, 1, 0);
    grid->addWidget(searchAbstract, 1, 1);
    grid->setColumnMinimumWidth(0, find->sizeHint().width() + 16);

    auto* lower = new QHBoxLayout;
    lower->addSpacing(40);
    lower->addLayout(grid);
    lower->addStretch(1);
    lower->addWidget(OperatorsLegend(this));

    FrameDialog(*this, {top, lower});
    expression->setFocus();
}

}  // namespace gui
