#include "FakePrinting.h"

#include <stdexcept>

namespace fake {

bool PageDevice::Begin(const platform::PrintTarget& target, std::string_view documentName) {
    if (open) throw std::logic_error("a second document while one is open");
    targets.push_back(target);
    if (!opens) return false;
    events.push_back("begin " + std::string(documentName));
    open = true;
    return true;
}

void PageDevice::DrawText(int x, int y, std::string_view text) {
    if (!open) throw std::logic_error("text drawn outside a document");
    openPage.push_back({x, y, std::string(text)});
}

bool PageDevice::EndPage() {
    if (!open) throw std::logic_error("a page sent outside a document");
    if (openPage.empty()) throw std::logic_error("an empty page sent");
    events.push_back("page");
    if (static_cast<int>(sentPages.size()) + 1 == refusedPage) return false;
    sentPages.push_back(std::move(openPage));
    openPage.clear();
    return true;
}

bool PageDevice::End() {
    if (!open) throw std::logic_error("a document ended that was not begun");
    if (!openPage.empty()) throw std::logic_error("the document ended with lines on an unsent page");
    events.push_back("end");
    open = false;
    return !refusesEnd;
}

void PageDevice::Abandon() {
    if (!open) throw std::logic_error("a printer released that was not opened");
    events.push_back("abandon");
    open = false;
}

std::vector<std::vector<std::string>> PageDevice::PageTexts() const {
    std::vector<std::vector<std::string>> pages;
    for (const auto& page : sentPages) {
        std::vector<std::string> texts;
        for (const auto& line : page) texts.push_back(line.text);
        pages.push_back(texts);
    }
    return pages;
}

std::optional<platform::PrinterEntry> Printers::Entry(std::string_view device) {
    auto it = entries.find(device);
    if (it == entries.end()) return std::nullopt;
    return it->second;
}

bool Printers::Setup(const platform::PrintTarget& target) {
    setups.push_back(target);
    return target.kind == platform::PrintTarget::Kind::PdfFile || entries.contains(target.name);
}

void Printers::Install(const std::string& name, const std::string& driver, const std::string& port) {
    names.push_back(name);
    entries[name] = {name, driver, port};
}

}  // namespace fake
