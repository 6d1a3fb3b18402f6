#pragma once
// Plain lines of text on a printer, one document at a time: every line in the
// printer's default font at the same left edge, a fixed top and bottom margin
// counted in lines, long texts broken at blanks. The layout is integer arithmetic on
// the two numbers the printer reports, so it is the same on every printer.

#include <string>
#include <string_view>
#include <vector>

#include "platform/Port.h"

namespace print {

// Lines are numbered from the top of the page; the text of line n stands at
// y = n × line height, x = kLeftEdge.
inline constexpr int kLeftEdge = 10;
inline constexpr int kFirstLine = 4;
// The number of the line "last printed" on a fresh page.
inline constexpr int kFreshPage = kFirstLine - 1;
// A page ends this many lines above its last full line.
inline constexpr int kBottomLines = 3;
inline constexpr int kMinLinesPerPage = 7;
inline constexpr int kFallbackLineHeight = 10;
// A wrapped piece ends at the first blank after more than this many characters.
inline constexpr std::size_t kWrapAfter = 60;

inline constexpr const char* kInitFailed = "Printer initialization failed";
inline constexpr const char* kInitFailedCaption = "ERROR";
// The print system took the start of the document but not the rest of it.
inline constexpr const char* kPrintFailed = "The references were not all printed: ";
inline constexpr const char* kPrintFailedCaption = "ERROR";

struct PageLayout {
    int lineHeight;
    int linesPerPage;
    bool operator==(const PageLayout&) const = default;
};

void ReportInitFailed(platform::Messages& messages);
void ReportPrintFailed(platform::Messages& messages, std::string_view text);

// From the height of the printer's default font and the printable page height.
PageLayout LayoutFor(int fontHeight, int pageHeight);

// The pieces a wrapped text is printed as: cut at the first blank after more than
// kWrapAfter characters of a piece, the blank dropped; the last piece may be short
// or empty.
std::vector<std::string> WrapPieces(std::string_view text);

class PrintJob {
public:
    explicit PrintJob(platform::Port& port) : port_(port) {}
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;
    // A job left open is abandoned, so the printer is never held past its owner.
    ~PrintJob();

    // Opens the printer and starts the document; on failure the user is told and
    // nothing is open.
    bool BeginPrinting(const platform::PrintTarget& target, std::string_view documentName);
    // The text as one line however long; the printer cuts what does not fit across.
    void PrintLine(std::string_view text);
    void PrintWrapped(std::string_view text);
    // Sends the last page (an empty one is never sent) and ends the document; false
    // when the print system refused a page or the document, FailureText says why.
    bool EndPrinting();
    std::string FailureText() const;

private:
    void PageCheck();
    void FinishPage();

    platform::Port& port_;
    bool printing_ = false;
    // False once the print system refused a page: the rest of the job goes nowhere.
    bool healthy_ = false;
    PageLayout layout_{kFallbackLineHeight, kMinLinesPerPage};
    int currentLine_ = kFreshPage;
    std::string failure_;
};

}  // namespace print
