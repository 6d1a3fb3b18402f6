#include "print/PrinterSelection.h"

#include <algorithm>

#include "record/FixedText.h"

namespace print {

std::string NotInstalledText(std::string_view name) {
    return "\"" + std::string(name) + "\" is not an installed printer";
}

std::string SplitProfileValue(std::string_view& cursor) {
    std::size_t comma = cursor.find(',');
    std::string field(cursor.substr(0, comma));
    if (!field.empty()) cursor.remove_prefix(comma == std::string_view::npos ? cursor.size() : comma + 1);
    return field;
}

PrinterSelection::PrinterSelection(platform::Printers& printers) : printers_(printers) {
    std::vector<std::string> names = printers.Names();
    list_ = names;
    list_.push_back(kPdfFile);
    std::sort(list_.begin(), list_.end());
    list_.erase(std::unique(list_.begin(), list_.end()), list_.end());

    std::string entry = printers.DefaultEntry();
    std::string_view cursor = entry;
    device_ = record::Cut(SplitProfileValue(cursor), kChosenNameLength);
    driver_ = SplitProfileValue(cursor);
    port_ = SplitProfileValue(cursor);
    if (names.empty() && device_.empty()) {
        device_ = kPdfFile;
        driver_.clear();
        port_.clear();
    }
    chosen_ = device_;
}

void PrinterSelection::Choose(std::string_view name) {
    chosen_ = record::Cut(name, kChosenNameLength);
    device_ = chosen_;
    driver_.clear();
    port_.clear();
    if (IsPdfFile()) return;
    std::string entry = printers_.Entry(device_);
    std::string_view cursor = entry;
    driver_ = SplitProfileValue(cursor);
    port_ = SplitProfileValue(cursor);
}

bool PrinterSelection::Available() const { return IsPdfFile() || !driver_.empty(); }

platform::PrintTarget PrinterSelection::Target(std::string pdfFile) const {
    if (IsPdfFile()) return {platform::PrintTarget::Kind::PdfFile, std::move(pdfFile)};
    return {platform::PrintTarget::Kind::Printer, device_};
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
