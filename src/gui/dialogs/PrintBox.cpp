/*
 * Builds two dialogs: one that starts printing and one that picks a printer by name. Both fill
 * their widgets from the logic's set-up values and pass the result back only when the default
 * button is pressed. Choosing or setting up a printer goes straight to the logic and takes nothing
 * from the other widgets.
 */
#include "gui/dialogs/PrintBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/chrome/TextConversion.h"
#include "gui/dialogs/DialogParts.h"

namespace gui {

PrintBox::PrintBox(Logic& logic, QWidget* parent) : DialogWindow(logic, parent) {
    const print::PrintValues& setUp = logic.SetUpValues();
    // Auto radio buttons, neither of them checked at first.
    auto* range = new QButtonGroup(this);
    auto* thisOnly = MakeRadio(*range, this, Logic::kThisReferenceOnly);
    auto* all = MakeRadio(*range, this, Logic::kAllReferences);
    // Only a stored true checks a button. False gives the id 0, which belongs to neither, so it
    // does not check the button for all references.
    Check(*range, setUp.ThisReferenceOnly ? Logic::kThisReferenceOnly.id : 0);
    auto* abstracts = MakeCheckBox(this, Logic::kIncludeAbstracts, setUp.IncludeAbstracts);
    auto* choose = MakeButton(this, Logic::kChoosePrinter);
    auto* setup = MakeButton(this, Logic::kSetupPrinter);
    auto* printButton = MakeButton(this, Logic::kPrintButton);
    printButton->setDefault(true);
    auto* cancel = MakeButton(this, platform::kCancelButton);

    // Only the first radio button is read: choosing all references and choosing nothing both
    // arrive as false.
    OnClick(printButton, [=, &logic] { logic.Print({thisOnly->isChecked(), abstracts->isChecked()}); });
    OnClick(choose, [&logic] { logic.ChoosePrinter(); });
    OnClick(setup, [&logic] { logic.SetupPrinter(); });
    CancelOn(cancel);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(10);
    grid->addWidget(thisOnly, 0, 0);
    grid->addWidget(choose, 0, 1);
    grid->addWidget(all, 1, 0);
    grid->addWidget(setup, 1, 1);
    // Row 2 holds no widget; its 16 pixels set the range apart from the controls below.
    grid->setRowMinimumHeight(2, 16);
    grid->addWidget(abstracts, 3, 0);
    grid->addWidget(printButton, 3, 1);
    grid->addWidget(cancel, 4, 1);
    FrameDialog(*this, {grid});
}

SelectPrinterBox::SelectPrinterBox(Logic& logic, QWidget* parent) : DialogWindow(logic, parent, Look::Plain) {
    const print::SelectPrinterValues& setUp = logic.SetUpValues();
    auto* name = MakeEdit(this, Logic::kNames, setUp.Name);
    auto* list = new QListWidget(this);
    list->setObjectName(IdName("list", Logic::kNames.id));
    for (const std::string& printer : setUp.Names) list->addItem(FromAnsi(printer));
    list->setSortingEnabled(true);
    // The link runs one way: picking a row overwrites the edit field, while typing leaves the list
    // as it is.
    connect(list, &QListWidget::currentTextChanged, name, &QLineEdit::setText);
    auto* ok = MakeButton(this, Logic::kOkButton);
    ok->setDefault(true);
    auto* cancel = MakeButton(this, platform::kCancelButton);
    // The field alone is read, so a typed name counts as much as a picked one and need not be in
    // the list.
    OnClick(ok, [&logic, name] { logic.Ok(EditText(name)); });
    CancelOn(cancel);

    // The simple combo box: the edit field right over its list.
    auto* combo = new QVBoxLayout;
    combo->setSpacing(0);
    combo->addWidget(name);
    combo->addWidget(list);
    FrameDialog(*this, {combo, ButtonRow({ok, cancel}, RowAlign::Centre)});
    name->setFocus();
}

}  // namespace gui
