#pragma once
// The printer the Print dialog prints on: the system's default printer when the
// dialog opens, another one picked in "Select Printer", and its page set-up. Nothing
// of it outlives the dialog, so every Print dialog starts from the default printer.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Port.h"

namespace print {

// The PDF writer, listed among the printers; it is the chosen one when the system
// has no printer at all.
inline constexpr const char* kPdfFile = "PDF file";
// The chosen name holds at most this many characters.
inline constexpr std::size_t kChosenNameLength = 79;

inline constexpr const char* kNotInstalledCaption = "Setup Printer";
// "NAME" is not an installed printer.
std::string NotInstalledText(std::string_view name);

class PrinterSelection {
public:
    explicit PrinterSelection(platform::Printers& printers);

    // Every installed printer and the PDF writer, by character code, each once.
    const std::vector<std::string>& PrinterList() const { return list_; }
    const std::string& ChosenName() const { return chosen_; }
    const std::string& DeviceName() const { return printer_.device; }

    // The name from "Select Printer", cut to kChosenNameLength; a name the system
    // does not know gives empty driver and port names.
    void Choose(std::string_view name);
    // An installed printer or the PDF writer.
    bool Available() const;
    // Where Print sends the document; a PDF file gets its path from the caller.
    platform::PrintTarget Target(std::string pdfFile = {}) const;
    bool IsPdfFile() const { return printer_.device == kPdfFile; }

private:
    platform::Printers& printers_;
    std::vector<std::string> list_;
    std::string chosen_;
    // Driver and port stay empty for a name the system does not know.
    platform::PrinterEntry printer_;
};

// What "Select Printer" shows: the printers in its list and the name in its edit field.
struct SelectPrinterValues {
    std::vector<std::string> Names;
    std::string Name;
};

// "Select Printer" (PISELECT), a plain dialog: a simple combo box of the printers
// whose edit field starts with the chosen name, Ok and Cancel.
class SelectPrinterDialog : public platform::Dialog<SelectPrinterDialog> {
public:
    static constexpr platform::DialogKind kKind = platform::DialogKind::SelectPrinter;
    static constexpr platform::DialogTitle kTitle{"PISELECT", "Select Printer"};
    static constexpr platform::Control kOkButton{1, "Ok"};
    static constexpr platform::EditControl kNames{101, kChosenNameLength};

    explicit SelectPrinterDialog(PrinterSelection& selection)
        : selection_(selection), setUp_{selection.PrinterList(), selection.ChosenName()} {}

    const SelectPrinterValues& SetUpValues() const { return setUp_; }
    // With the edit field's text as it stands; Cancel is inherited.
    void Ok(std::string_view name);

private:
    PrinterSelection& selection_;
    SelectPrinterValues setUp_;
};

// The buttons "Choose Printer" and "Setup Printer" of the Print dialog.
void ChoosePrinter(PrinterSelection& selection, platform::Port& port);
void SetupPrinter(const PrinterSelection& selection, platform::Port& port);

}  // namespace print
