#pragma once
// Print References: the current reference or all references of the open database
// as plain text, each with its number, authors, title and source line, and its
// abstract when asked for, on the printer chosen in the Print dialog.

#include <optional>
#include <string>

#include "core/EditingState.h"
#include "core/ReferenceRecord.h"
#include "platform/Port.h"
#include "print/PageOutput.h"
#include "print/PrinterSelection.h"

namespace print {

// The dialog "Print" (PRINTDLG).
enum class PrintControl : int {
    PrintButton = 1,
    CancelButton = 2,
    ThisReferenceOnly = 3,
    AllReferences = 4,
    IncludeAbstracts = 5,
    ChoosePrinter = 121,
    SetupPrinter = 122,
};
inline constexpr const char* kPrintCaption = "Print";
inline constexpr const char* kPrintButtonText = "Print";
inline constexpr const char* kCancelButtonText = "Cancel";
inline constexpr const char* kThisReferenceOnlyText = "This Reference only";
inline constexpr const char* kAllReferencesText = "All References";
inline constexpr const char* kIncludeAbstractsText = "Include Abstracts";
inline constexpr const char* kChoosePrinterText = "Choose Printer";
inline constexpr const char* kSetupPrinterText = "Setup Printer";

inline constexpr const char* kFileMustBeOpen = "File Must Be Open!";
// The name the print system shows for the job.
inline constexpr const char* kDocumentName = "REFDEX";
inline constexpr const char* kPrintingText = "Printing...";
inline constexpr double kPrintingSeconds = 32;
inline constexpr const char* kPdfPattern = "*.pdf";
inline constexpr const char* kPdfExtension = ".pdf";

// "Print Reference %d" for the status popup.
std::string PrintingReferenceText(long number);

class PrintDialog : public platform::DialogLogic {
public:
    // Only with a database open: Print References refuses without one.
    PrintDialog(core::EditingState& state, platform::Port& port);

    // Set-up: no radio button and no check box is checked.
    static constexpr bool kThisReferenceOnlyAtStart = false;
    static constexpr bool kIncludeAbstractsAtStart = false;

    // What the user ticks. Unless "This Reference only" is checked, all references
    // are printed, whether or not "All References" is.
    void SetThisReferenceOnly(bool on) { thisOnly_ = on; }
    void SetIncludeAbstracts(bool on) { abstracts_ = on; }

    // Button 1: prints and closes; a printer that cannot start the document leaves
    // the dialog open for another try.
    void Print();
    // Buttons 121 and 122.
    void ChoosePrinter();
    void SetupPrinter();

    const PrinterSelection& Selection() const { return selection_; }

private:
    // The target to print on, or nothing when the user cancelled the PDF file's name.
    std::optional<platform::PrintTarget> AskTarget();
    // Records first to end - 1, each as printed: its number from 1 alone on a line,
    // then authors, title, source line and, when asked for, the abstract, each broken
    // at blanks.
    void PrintRange(PrintJob& job, long first, long end);

    core::EditingState& state_;
    platform::Port& port_;
    PrinterSelection selection_;
    bool thisOnly_ = kThisReferenceOnlyAtStart;
    bool abstracts_ = kIncludeAbstractsAtStart;
};

// Command 108 (menu "Print References...", toolbar button 910).
void PrintReferences(core::EditingState& state, platform::Port& port);

}  // namespace print
