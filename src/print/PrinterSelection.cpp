#include "print/PrinterSelection.h"

#include <algorithm>

#include "record/FixedText.h"

namespace print {

std::string NotInstalledText(std::string_view name) {
    return "\"" + std::string(name) + "\" is not an installed printer";
}

PrinterSelection::PrinterSelection(platform::Printers& printers) : printers_(printers) {
    std::vector<std::string> names = printers.Names();
    list_ = names;
    list_.push_back(kPdfFile);
    std::sort(list_.begin(), list_.end());
    list_.erase(std::unique(list_.begin(), list_.end()), list_.end());

    // A default without a name is no default.
    if (auto entry = printers.DefaultEntry(); entry && !entry->device.empty()) printer_ = std::move(*entry);
    printer_.device = record::Cut(printer_.device, kChosenNameLength);
    if (names.empty() && printer_.device.empty()) printer_ = {kPdfFile, {}, {}};
    chosen_ = printer_.device;
}

void PrinterSelection::Choose(std::string_view name) {
    chosen_ = record::Cut(name, kChosenNameLength);
    printer_ = {chosen_, {}, {}};
    if (IsPdfFile()) return;
    if (auto entry = printers_.Entry(chosen_)) {
        printer_.driver = std::move(entry->driver);
        printer_.port = std::move(entry->port);
    }
}

bool PrinterSelection::Available() const { return IsPdfFile() || !printer_.driver.empty(); }

platform::PrintTarget PrinterSelection::Target(std::string pdfFile) const {
    if (IsPdfFile()) return {platform::PrintTarget::Kind::PdfFile, std::move(pdfFile)};
    return {platform::PrintTarget::Kind::Printer, printer_.device};
}

void SelectPrinterDialog::Ok(std::string_view name) {
    selection_.Choose(name);
    Close();
}

void ChoosePrinter(PrinterSelection& selection, platform::Port& port) {
    SelectPrinterDialog dialog(selection);
    port.dialogs.Run(dialog);
}

void SetupPrinter(const PrinterSelection& selection, platform::Port& port) {
    if (selection.Available() && port.printers.Setup(selection.Target())) return;
    port.messages.Show(NotInstalledText(selection.DeviceName()), kNotInstalledCaption, platform::Buttons::Ok,
                       platform::Icon::Exclamation);
}

}  // namespace print
