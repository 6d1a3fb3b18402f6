#include "print/PrintReferences.h"

#include "core/FileNameRules.h"
#include "record/FixedText.h"

namespace print {

std::string PrintingReferenceText(long number) { return "Print Reference " + std::to_string(number); }

PrintDialog::PrintDialog(core::EditingState& state, platform::Port& port)
    : state_(state), port_(port), selection_(port.printers) {}

std::optional<platform::PrintTarget> PrintDialog::AskTarget() {
    if (!selection_.IsPdfFile()) return selection_.Target();
    std::optional<std::string> name = core::ChooseFileToWrite(port_, kPdfPattern, kPdfExtension, kPdfTitle);
    if (!name) return std::nullopt;
    return selection_.Target(*name);
}

void PrintDialog::Print(const PrintValues& chosen) {
    std::optional<platform::PrintTarget> target = AskTarget();
    if (!target) return;
    if (!selection_.Available()) {
        ReportInitFailed(port_.messages);
        return;
    }
    PrintJob job(port_);
    if (!job.BeginPrinting(*target, kDocumentName)) return;
    port_.status.Show(kTitle.caption, kPrintingText, kPrintingSeconds);
    long count = state_.database->RecordCount();
    if (!chosen.ThisReferenceOnly) {
        PrintRange(job, 0, count, chosen.IncludeAbstracts);
    } else if (state_.CurrentRecord < count) {
        // A database without records shows a blank new item at record 0, which is
        // not stored: there is nothing to print then.
        PrintRange(job, state_.CurrentRecord, state_.CurrentRecord + 1, chosen.IncludeAbstracts);
    }
    bool printed = job.EndPrinting();
    port_.status.Close();
    if (!printed) ReportPrintFailed(port_.messages, job.FailureText());
    Close();
}

void PrintDialog::PrintRange(PrintJob& job, long first, long end, bool abstracts) {
    for (long n = first; n < end; ++n) {
        record::ReferenceRecord record = state_.database->ReadRecord(n);
        job.PrintLine(std::to_string(n + 1));
        port_.status.SetText(PrintingReferenceText(n + 1));
        job.PrintWrapped(record::FieldText(record.Authors));
        job.PrintWrapped(record::FieldText(record.Title));
        job.PrintWrapped(record::ComposeSourceLine(record));
        if (abstracts) job.PrintWrapped(record::FieldText(record.Abstract));
    }
}

void PrintDialog::ChoosePrinter() { print::ChoosePrinter(selection_, port_); }

void PrintDialog::SetupPrinter() { print::SetupPrinter(selection_, port_); }

void PrintReferences(core::EditingState& state, platform::Port& port) {
    if (!state.DatabaseOpen()) {
        port.messages.Show(kFileMustBeOpen, core::kSorryCaption, platform::Buttons::Ok, platform::Icon::Stop);
        return;
    }
    PrintDialog dialog(state, port);
    port.dialogs.Run(dialog);
}

}  // namespace print
