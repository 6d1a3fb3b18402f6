#include "print/PageOutput.h"

namespace print {

void ReportInitFailed(platform::Messages& messages) {
    messages.Show(kInitFailed, kInitFailedCaption, platform::Buttons::Ok, platform::Icon::Exclamation);
}

void ReportPrintFailed(platform::Messages& messages, std::string_view text) {
    messages.Show(text, kPrintFailedCaption, platform::Buttons::Ok, platform::Icon::Exclamation);
}

PageLayout LayoutFor(int fontHeight, int pageHeight) {
    int lineHeight = fontHeight + fontHeight / 2;
    if (lineHeight <= 0) lineHeight = kFallbackLineHeight;
    int linesPerPage = pageHeight / lineHeight;
    if (linesPerPage < kMinLinesPerPage) linesPerPage = kMinLinesPerPage;
    return {lineHeight, linesPerPage};
}

std::vector<std::string> WrapPieces(std::string_view text) {
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (c == ' ' && piece.size() > kWrapAfter) {
            pieces.push_back(std::move(piece));
            piece.clear();
            continue;
        }
        piece += c;
    }
    pieces.push_back(std::move(piece));
    return pieces;
}

PrintJob::~PrintJob() {
    if (!printing_) return;
    port_.pages.Abandon();
    port_.cursor.Arrow();
}

bool PrintJob::BeginPrinting(const platform::PrintTarget& target, std::string_view documentName) {
    if (printing_ || !port_.pages.Begin(target, documentName)) {
        ReportInitFailed(port_.messages);
        return false;
    }
    printing_ = true;
    healthy_ = true;
    port_.cursor.Wait();
    layout_ = LayoutFor(port_.pages.FontHeight(), port_.pages.PageHeight());
    currentLine_ = kFreshPage;
    return true;
}

void PrintJob::PrintLine(std::string_view text) {
    ++currentLine_;
    // After a refused page the lines have no page to go on.
    if (healthy_) port_.pages.DrawText(kLeftEdge, currentLine_ * layout_.lineHeight, text);
    PageCheck();
}

void PrintJob::PrintWrapped(std::string_view text) {
    for (const std::string& piece : WrapPieces(text)) PrintLine(piece);
}

void PrintJob::PageCheck() {
    if (currentLine_ >= layout_.linesPerPage - kBottomLines) FinishPage();
}

void PrintJob::FinishPage() {
    if (!printing_ || !healthy_) return;
    healthy_ = port_.pages.EndPage();
    currentLine_ = kFreshPage;
}

bool PrintJob::EndPrinting() {
    if (!printing_) return true;
    if (currentLine_ > kFreshPage) FinishPage();
    bool ended = healthy_ && port_.pages.End();
    if (!healthy_) port_.pages.Abandon();
    if (!ended) failure_ = port_.pages.FailureReason();
    port_.cursor.Arrow();
    printing_ = false;
    return ended;
}

std::string PrintJob::FailureText() const { return kPrintFailed + failure_; }

}  // namespace print
