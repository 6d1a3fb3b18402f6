/*
 * Builds the dialog that goes to the first, the last or a numbered reference. Each of the three
 * buttons calls its own method of the logic, and the number is handed over as typed, with no
 * conversion here.
 */
#include "gui/dialogs/GoToBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/dialogs/DialogParts.h"

namespace gui {

GoToBox::GoToBox(Logic& logic, QWidget* parent) : DialogWindow(logic, parent) {
    auto* count = MakeLabel(this, Logic::kCount, logic.CountText());
    QFont bold = count->font();
    bold.setBold(true);
    count->setFont(bold);
    auto* first = MakeButton(this, Logic::kFirstItem);
    auto* last = MakeButton(this, Logic::kLastItem);
    auto* byNumber = MakeButton(this, Logic::kItemNumber);
    byNumber->setDefault(true);
    // The length is asked of the logic at run time, so the control is put together here from the
    // id and that length.
    auto* number = MakeEdit(this, {Logic::kNumber.id, logic.NumberLength()});
    // Room for seven digits and a margin; this bounds the width of the box, not the text.
    number->setMaximumWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    auto* cancel = MakeButton(this, platform::kCancelButton);

    OnClick(first, [&logic] { logic.FirstItem(); });
    OnClick(last, [&logic] { logic.LastItem(); });
    OnClick(byNumber, [&logic, number] { logic.ItemNumber(EditText(number)); });
    CancelOn(cancel);

    auto* countRow = new QHBoxLayout;
    countRow->addStretch();
    countRow->addWidget(MakeLabel(this, Logic::kFileHas));
    countRow->addWidget(count);
    countRow->addWidget(MakeLabel(this, Logic::kReferences));
    countRow->addStretch();

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(first, 0, 0);
    grid->addWidget(last, 0, 1);
    grid->addWidget(byNumber, 1, 0);
    grid->addWidget(number, 1, 1);
    grid->addWidget(cancel, 2, 1);

    FrameDialog(*this, {countRow, grid});
    // With the cursor here and the number button as default, typing a number and pressing Return
    // is enough.
    number->setFocus();
}

}  // namespace gui
