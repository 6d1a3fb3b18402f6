#include "gui/PrintBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/DialogParts.h"
#include "gui/TextConversion.h"

namespace gui {

namespace {

int Id(print::PrintControl control) { return static_cast<int>(control); }
int Id(print::SelectPrinterControl control) { return static_cast<int>(control); }

}  // namespace

PrintBox::PrintBox(print::PrintDialog& logic, QWidget* parent) : BoundDialog(logic, parent) {
    using print::PrintControl;
    setObjectName(QStringLiteral("PRINTDLG"));
    setWindowTitle(QString::fromLatin1(print::kPrintCaption));

    // Auto radio buttons that start with neither checked.
    auto* range = new QButtonGroup(this);
    auto* thisOnly = MakeRadio(*range, this, Id(PrintControl::ThisReferenceOnly),
                               QString::fromLatin1(print::kThisReferenceOnlyText));
    auto* all = MakeRadio(*range, this, Id(PrintControl::AllReferences),
                          QString::fromLatin1(print::kAllReferencesText));
    Check(*range, print::PrintDialog::kThisReferenceOnlyAtStart ? Id(PrintControl::ThisReferenceOnly) : 0);
    auto* abstracts = MakeCheckBox(this, Id(PrintControl::IncludeAbstracts),
                                   QString::fromLatin1(print::kIncludeAbstractsText),
                                   print::PrintDialog::kIncludeAbstractsAtStart);
    auto* choose =
        MakeButton(this, Id(PrintControl::ChoosePrinter), QString::fromLatin1(print::kChoosePrinterText));
    auto* setup =
        MakeButton(this, Id(PrintControl::SetupPrinter), QString::fromLatin1(print::kSetupPrinterText));
    auto* printButton =
        MakeButton(this, Id(PrintControl::PrintButton), QString::fromLatin1(print::kPrintButtonText));
    printButton->setDefault(true);
    auto* cancel =
        MakeButton(this, Id(PrintControl::CancelButton), QString::fromLatin1(print::kCancelButtonText));

    connect(printButton, &QPushButton::clicked, this, [=, this, &logic] {
        logic.SetThisReferenceOnly(thisOnly->isChecked());
        logic.SetIncludeAbstracts(abstracts->isChecked());
        Forward([&logic] { logic.Print(); });
    });
    connect(choose, &QPushButton::clicked, this,
            [this, &logic] { Forward([&logic] { logic.ChoosePrinter(); }); });
    connect(setup, &QPushButton::clicked, this,
            [this, &logic] { Forward([&logic] { logic.SetupPrinter(); }); });
    connect(cancel, &QPushButton::clicked, this, &PrintBox::reject);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    grid->addWidget(thisOnly, 0, 0);
    grid->addWidget(choose, 0, 1);
    grid->addWidget(all, 1, 0);
    grid->addWidget(setup, 1, 1);
    grid->setRowMinimumHeight(2, 16);
    grid->addWidget(abstracts, 3, 0);
    grid->addWidget(printButton, 3, 1);
    grid->addWidget(cancel, 4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addLayout(grid);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

SelectPrinterBox::SelectPrinterBox(print::SelectPrinterDialog& logic, QWidget* parent)
    : BoundDialog(logic, parent, Look::Plain) {
    using print::SelectPrinterControl;
    setObjectName(QStringLiteral("PISELECT"));
    setWindowTitle(QString::fromLatin1(print::kSelectPrinterCaption));

    auto* name = MakeEdit(this, Id(SelectPrinterControl::Names), print::SelectPrinterDialog::kNameLength,
                          logic.ChosenName());
    auto* list = new QListWidget(this);
    list->setObjectName(IdName("list", Id(SelectPrinterControl::Names)));
    for (const std::string& printer : logic.Names()) list->addItem(FromAnsi(printer));
    list->setSortingEnabled(true);
    connect(list, &QListWidget::currentTextChanged, name, &QLineEdit::setText);
    auto* ok =
        MakeButton(this, Id(SelectPrinterControl::OkButton), QString::fromLatin1(print::kSelectOkText));
    ok->setDefault(true);
    auto* cancel = MakeButton(this, Id(SelectPrinterControl::CancelButton),
                              QString::fromLatin1(print::kSelectCancelText));
    connect(ok, &QPushButton::clicked, this,
            [this, &logic, name] { Forward([&logic, name] { logic.Ok(EditText(name)); }); });
    connect(cancel, &QPushButton::clicked, this, &SelectPrinterBox::reject);

    auto* combo = new QVBoxLayout;
    combo->setSpacing(0);
    combo->addWidget(name);
    combo->addWidget(list);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 12, 24, 12);
    layout->setSpacing(10);
    layout->addLayout(combo);
    layout->addLayout(buttons);
    name->setFocus();
}

}  // namespace gui
