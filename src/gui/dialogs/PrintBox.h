#pragma once

#include "gui/dialogs/BoundDialog.h"
#include "print/PrintReferences.h"
#include "print/PrinterSelection.h"

namespace gui {

// PRINTDLG, "Print": this reference or all, abstracts or not, the printer and its set-up.
class PrintBox : public DialogWindow<print::PrintDialog> {
public:
    PrintBox(Logic& logic, QWidget* parent);
};

// PISELECT, "Select Printer": a plain dialog whose edit field over an always-open,
// sorted list takes a printer's name picked or typed.
class SelectPrinterBox : public DialogWindow<print::SelectPrinterDialog> {
public:
    SelectPrinterBox(Logic& logic, QWidget* parent);
};

}  // namespace gui
