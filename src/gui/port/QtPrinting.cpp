/*
 * Prints one document at a time through a QPrinter and a shared QPainter, and answers questions
 * about the installed printers. Begin picks the printer and keeps it in printer_; the drawing
 * calls need a Begin that returned true, and End or Abandon lets go of the printer so that the
 * next Begin can succeed. The first failure is kept in failure_ and stops all further drawing
 * until another Begin.
 */
#include "gui/port/QtPrinting.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageSetupDialog>
#include <QPrinterInfo>

#include "gui/chrome/TextConversion.h"

namespace gui {

namespace {

// A description made only of blanks comes out empty, which lets Entry fall back to the printer's
// name.
std::string EntryField(const QString& text) { return ToAnsi(text.trimmed()); }

bool Installed(const QString& name) { return !name.isEmpty() && !QPrinterInfo::printerInfo(name).isNull(); }

// Whether the file can be written, leaving the folder as it was.
bool CanWrite(const QString& path) {
    // Noted before the open, because opening creates a missing file.
    bool existed = QFileInfo::exists(path);
    QFile file(path);
    // Append keeps what an existing file holds; WriteOnly alone would empty it before anything is
    // printed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    file.close();
    if (!existed) file.remove();
    return true;
}

}  // namespace

QtPrinting::QtPrinting() = default;

QtPrinting::~QtPrinting() {
    // A document still open is dropped, not finished, while the QPrinter behind printer_ is still
    // alive.
    if (printer_) Abandon();
}

// The printers are kept until this object goes, so the reference, and printer_ taken from it, stay
// valid.
QPrinter& QtPrinting::PrinterFor(const platform::PrintTarget& target) {
    if (target.kind == platform::PrintTarget::Kind::PdfFile) {
        if (!pdfWriter_) {
            pdfWriter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            pdfWriter_->setOutputFormat(QPrinter::PdfFormat);
        }
        return *pdfWriter_;
    }
    QString name = FromAnsi(target.name);
    auto& printer = printers_[name];
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    return *printer;
}

bool QtPrinting::Begin(const platform::PrintTarget& target, std::string_view documentName) {
    if (printer_) return false;
    failed_ = false;
    failure_.clear();
    pageSent_ = false;
    pdfTarget_ = target.kind == platform::PrintTarget::Kind::PdfFile;
    QPrinter& printer = PrinterFor(target);
    if (pdfTarget_) {
        // For a PDF the target's name is a path in the file system's bytes; for a printer it is
        // ANSI.
        QString path = QFile::decodeName(QByteArray::fromStdString(target.name));
        if (path.isEmpty() || !CanWrite(path)) return false;
        printer.setOutputFileName(path);
    } else if (!Installed(FromAnsi(target.name))) {
        return false;
    }
    printer.setDocName(FromAnsi(documentName));
    // Set last, so a refused Begin leaves no document open.
    printer_ = &printer;
    return true;
}

int QtPrinting::FontHeight() { return QFontMetrics(QFont(), printer_).height(); }

int QtPrinting::PageHeight() { return printer_->height(); }

// Only the first reason is kept.
void QtPrinting::Fail(const QString& reason) {
    if (failed_) return;
    failed_ = true;
    failure_ = reason;
}

bool QtPrinting::StartPainting() {
    if (painter_.isActive()) return true;
    if (!painter_.begin(printer_)) {
        Fail(pdfTarget_
                 ? QStringLiteral("%1 cannot be written").arg(printer_->outputFileName())
                 : QStringLiteral("the printer %1 did not take the document").arg(printer_->printerName()));
        return false;
    }
    return true;
}

void QtPrinting::DrawText(int x, int y, std::string_view text) {
    if (failed_ || !StartPainting()) return;
    // The page break waits for the next text, so the last EndPage adds no blank page: two pages of
    // text make one newPage call.
    if (pageSent_) {
        pageSent_ = false;
        if (!printer_->newPage()) {
            Fail(QStringLiteral("the print system refused a page"));
            return;
        }
    }
    // Callers give the top of the line, Qt wants the baseline: y 100 with an ascent of 40 draws at
    // 140.
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), FromAnsi(text));
}

bool QtPrinting::EndPage() {
    pageSent_ = true;
    return !failed_ && printer_->printerState() != QPrinter::Error;
}

// The painter is ended even after a failure, and the reason stays readable until the next Begin. A
// document without text returns true.
bool QtPrinting::End() {
    bool ended = !failed_;
    if (painter_.isActive() && !painter_.end()) {
        Fail(QStringLiteral("the print system did not take the document"));
        ended = false;
    }
    printer_ = nullptr;
    return ended;
}

void QtPrinting::Abandon() {
    if (painter_.isActive()) {
        // Aborted before the painter ends, since ending it would complete the job.
        printer_->abort();
        painter_.end();
        // What the PDF writer had written is only part of the document.
        if (pdfTarget_) QFile::remove(printer_->outputFileName());
    }
    printer_ = nullptr;
}

std::string QtPrinting::FailureReason() { return ToAnsi(failure_); }

std::vector<std::string> QtPrinting::Names() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(ToAnsi(name));
    return names;
}

std::optional<platform::PrinterEntry> QtPrinting::DefaultEntry() {
    QString name = QPrinterInfo::defaultPrinterName();
    if (!Installed(name)) return std::nullopt;
    return Entry(ToAnsi(name));
}

std::optional<platform::PrinterEntry> QtPrinting::Entry(std::string_view device) {
    QPrinterInfo info = QPrinterInfo::printerInfo(FromAnsi(device));
    if (device.empty() || info.isNull()) return std::nullopt;
    // The printer's model stands for its driver and its location for its port; a
    // printer without a model description still has a driver.
    std::string driver = EntryField(info.makeAndModel());
    if (driver.empty()) driver = EntryField(info.printerName());
    return platform::PrinterEntry{std::string(device), driver, EntryField(info.location())};
}

bool QtPrinting::Setup(const platform::PrintTarget& target) {
    if (target.kind == platform::PrintTarget::Kind::Printer && !Installed(FromAnsi(target.name)))
        return false;
    // The dialog changes the kept QPrinter itself, so later documents get its settings. True means
    // the dialog was shown, not that the user accepted it.
    QPageSetupDialog dialog(&PrinterFor(target), parent_);
    dialog.setObjectName(QStringLiteral("PageSetup"));
    dialog.exec();
    return true;
}

}  // namespace gui
