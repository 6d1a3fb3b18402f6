#pragma once
// A stand-in printer: it records what was drawn on which page and can be told to
// refuse the document, a page or the end of the job; and a stand-in list of the
// system's printers.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Printing.h"

namespace fake {

struct DrawnText {
    int x;
    int y;
    std::string text;
    bool operator==(const DrawnText&) const = default;
};

class PageDevice : public platform::PageDevice {
public:
    bool Begin(const platform::PrintTarget& target, std::string_view documentName) override;
    int FontHeight() override { return fontHeight; }
    int PageHeight() override { return pageHeight; }
    void DrawText(int x, int y, std::string_view text) override;
    bool EndPage() override;
    bool End() override;
    void Abandon() override;
    std::string FailureReason() override { return failure; }

    // The texts of every sent page, top to bottom.
    std::vector<std::vector<std::string>> PageTexts() const;

    // What the printer reports and how it behaves.
    int fontHeight = 50;
    int pageHeight = 3150;
    bool opens = true;
    int refusedPage = 0;  // the page (from 1) whose EndPage fails; 0 for none
    bool refusesEnd = false;
    std::string failure = "out of paper";

    // What it received: "begin DOCUMENT", "page", "end", "abandon" in order.
    std::vector<std::string> events;
    std::vector<platform::PrintTarget> targets;
    std::vector<std::vector<DrawnText>> sentPages;
    std::vector<DrawnText> openPage;
    bool open = false;
};

class Printers : public platform::Printers {
public:
    std::vector<std::string> Names() override { return names; }
    std::optional<platform::PrinterEntry> DefaultEntry() override { return defaultEntry; }
    std::optional<platform::PrinterEntry> Entry(std::string_view device) override;
    bool Setup(const platform::PrintTarget& target) override;

    void Install(const std::string& name, const std::string& driver, const std::string& port);

    std::vector<std::string> names;
    std::optional<platform::PrinterEntry> defaultEntry;
    std::map<std::string, platform::PrinterEntry, std::less<>> entries;
    std::vector<platform::PrintTarget> setups;
};

}  // namespace fake
