#pragma once
// Print References: the current reference or all references of the open database
// as plain text, each with its number, authors, title and source line, and its
// abstract when asked for, on the printer chosen in the Print dialog.

#include <optional>
#include <string>

#include "core/EditingState.h"
#include "platform/Port.h"
#include "print/PageOutput.h"
#include "print/PrinterSelection.h"
#include "record/ReferenceRecord.h"

namespace print {

inline constexpr const char* kFileMustBeOpen = "File Must Be Open!";
// The name the print system shows for the job.
inline constexpr const char* kDocumentName = "REFDEX";
inline constexpr const char* kPrintingText = "Printing...";
inline constexpr double kPrintingSeconds = 32;
inline constexpr const char* kPdfPattern = "*.pdf";
inline constexpr const char* kPdfExtension = ".pdf";
// The name asked for the PDF file is titled for what it is for, not as any file to write.
inline constexpr const char* kPdfTitle = "Print to PDF File";

// "Print Reference %d" for the status popup.
std::string PrintingReferenceText(long number);

// What the dialog's controls hold.
struct PrintValues {
    bool ThisReferenceOnly = false;
    bool IncludeAbstracts = false;
};

class PrintDialog : public platform::Dialog<PrintDialog> {
public:
    static constexpr platform::DialogKind kKind = platform::DialogKind::Print;
    static constexpr platform::DialogTitle kTitle{"PRINTDLG", "Print"};
    static constexpr platform::Control kPrintButton{1, "Print"};
    static constexpr platform::Control kThisReferenceOnly{3, "This Reference only"};
    static constexpr platform::Control kAllReferences{4, "All References"};
    static constexpr platform::Control kIncludeAbstracts{5, "Include Abstracts"};
    static constexpr platform::Control kChoosePrinter{121, "Choose Printer"};
    static constexpr platform::Control kSetupPrinter{122, "Setup Printer"};

    // Only with a database open: Print References refuses without one.
    PrintDialog(core::EditingState& state, platform::Port& port);

    // Set-up: no radio button and no check box is checked; nothing is kept from the
    // dialog's last run.
    const PrintValues& SetUpValues() const { return setUp_; }

    // Prints and closes; a printer that cannot start the document leaves the dialog
    // open for another try. Unless "This Reference only" is checked, all references
    // are printed, whether or not "All References" is.
    void Print(const PrintValues& chosen);
    void ChoosePrinter();
    void SetupPrinter();

private:
    // The target to print on, or nothing when the user cancelled the PDF file's name.
    std::optional<platform::PrintTarget> AskTarget();
    // Records first to end - 1, each as printed: its number from 1 alone on a line,
    // then authors, title, source line and, when asked for, the abstract, each broken
    // at blanks.
    void PrintRange(PrintJob& job, long first, long end, bool abstracts);

    core::EditingState& state_;
    platform::Port& port_;
    PrinterSelection selection_;
    PrintValues setUp_;
};

// Command 108 (menu "Print References...", toolbar button 910).
void PrintReferences(core::EditingState& state, platform::Port& port);

}  // namespace print
