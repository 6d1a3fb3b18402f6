#include "gui/GoToBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/DialogParts.h"
#include "gui/TextConversion.h"

namespace gui {

GoToBox::GoToBox(core::GoToDialog& logic, QWidget* parent) : BoundDialog(logic, parent) {
    setObjectName(QStringLiteral("GOTODLG"));
    setWindowTitle(QStringLiteral("Go To..."));

    auto* count = MakeLabel(this, 106, FromAnsi(logic.CountText()));
    QFont bold = count->font();
    bold.setBold(true);
    count->setFont(bold);
    auto* first = MakeButton(this, 101, QStringLiteral("First Item"));
    auto* last = MakeButton(this, 102, QStringLiteral("Last Item"));
    auto* byNumber = MakeButton(this, 103, QStringLiteral("Item Number..."));
    byNumber->setDefault(true);
    auto* number = MakeEdit(this, 104, logic.NumberLength());
    number->setMaximumWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    auto* cancel = MakeButton(this, 2, QStringLiteral("Cancel"));

    connect(first, &QPushButton::clicked, this, [this, &logic] { Forward([&logic] { logic.FirstItem(); }); });
    connect(last, &QPushButton::clicked, this, [this, &logic] { Forward([&logic] { logic.LastItem(); }); });
    connect(byNumber, &QPushButton::clicked, this,
            [this, &logic, number] { Forward([&logic, number] { logic.ItemNumber(EditText(number)); }); });
    connect(cancel, &QPushButton::clicked, this, &GoToBox::reject);

    auto* countRow = new QHBoxLayout;
    countRow->addStretch();
    countRow->addWidget(MakeLabel(this, 105, QStringLiteral("File has")));
    countRow->addWidget(count);
    countRow->addWidget(MakeLabel(this, 107, QStringLiteral("references")));
    countRow->addStretch();

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->addWidget(first, 0, 0);
    grid->addWidget(last, 0, 1);
    grid->addWidget(byNumber, 1, 0);
    grid->addWidget(number, 1, 1);
    grid->addWidget(cancel, 2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(12);
    layout->addLayout(countRow);
    layout->addLayout(grid);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    number->setFocus();
}

}  // namespace gui
