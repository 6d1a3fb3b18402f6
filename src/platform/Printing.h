#pragma once
// What printing needs of the system: a page device that lays text on pages, and the
// list of the system's printers. Texts are Windows ANSI, positions device units.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where a document goes: a printer of the system by its name, or the PDF writer,
// whose name is the file's path (empty while only its page set-up is asked for).
struct PrintTarget {
    enum class Kind { Printer, PdfFile };
    Kind kind = Kind::Printer;
    std::string name;
    bool operator==(const PrintTarget&) const = default;
};

// One document at a time. The first page is open once Begin has succeeded; EndPage
// sends the page and the next line drawn starts another, so a document whose last
// page was sent ends with no empty page.
class PageDevice {
public:
    virtual ~PageDevice() = default;
    // Opens the printer and starts a document of that name; false when the printer
    // cannot be opened or the document not started (nothing is then open).
    virtual bool Begin(const PrintTarget& target, std::string_view documentName) = 0;
    // The height of the printer's default font and the printable height of a page.
    virtual int FontHeight() = 0;
    virtual int PageHeight() = 0;
    // `y` is the top of the text.
    virtual void DrawText(int x, int y, std::string_view text) = 0;
    // False when the print system refused the page; the job is then lost.
    virtual bool EndPage() = 0;
    // Ends the document; false when the print system did not take it.
    virtual bool End() = 0;
    // Releases the printer without ending the document (after a refused page).
    virtual void Abandon() = 0;
    // Why the last Begin, EndPage or End failed, for the user.
    virtual std::string FailureReason() = 0;
};

// An installed printer as the system describes it: the name it is chosen by, its
// driver and the port it is reached through.
struct PrinterEntry {
    std::string device;
    std::string driver;
    std::string port;
    bool operator==(const PrinterEntry&) const = default;
};

// The printers the system has installed.
class Printers {
public:
    virtual ~Printers() = default;
    virtual std::vector<std::string> Names() = 0;
    // The default printer; none when there is none.
    virtual std::optional<PrinterEntry> DefaultEntry() = 0;
    // An installed printer; none for any other name.
    virtual std::optional<PrinterEntry> Entry(std::string_view device) = 0;
    // Shows the set-up of the target's pages and keeps what the user set for the
    // documents that follow; false (showing nothing) when there is no such printer.
    virtual bool Setup(const PrintTarget& target) = 0;
};

}  // namespace platform
