#pragma once
// Printing with Qt: the system's printers (CUPS on Linux) through QPrinterInfo, pages
// through QPrinter and QPainter, and the PDF writer of QPrinter. The page set-up a
// user makes for a printer is kept for every document printed on it afterwards.

#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <map>
#include <memory>

#include "platform/Printing.h"

namespace gui {

class QtPrinting : public platform::PageDevice, public platform::Printers {
public:
    QtPrinting();
    ~QtPrinting() override;
    void SetParent(QWidget* parent) { parent_ = parent; }

    bool Begin(const platform::PrintTarget& target, std::string_view documentName) override;
    int FontHeight() override;
    int PageHeight() override;
    void DrawText(int x, int y, std::string_view text) override;
    bool EndPage() override;
    bool End() override;
    void Abandon() override;
    std::string FailureReason() override;

    std::vector<std::string> Names() override;
    std::optional<platform::PrinterEntry> DefaultEntry() override;
    std::optional<platform::PrinterEntry> Entry(std::string_view device) override;
    bool Setup(const platform::PrintTarget& target) override;

private:
    // The printer kept for the target's printer (one for the PDF writer), made at first use.
    QPrinter& PrinterFor(const platform::PrintTarget& target);
    // The painter starts with the first line, so a document without lines sends nothing.
    bool StartPainting();
    void Fail(const QString& reason);

    QPointer<QWidget> parent_;
    std::map<QString, std::unique_ptr<QPrinter>> printers_;
    std::unique_ptr<QPrinter> pdfWriter_;
    QPrinter* printer_ = nullptr;
    bool pdfTarget_ = false;
    QPainter painter_;
    bool pageSent_ = false;
    bool failed_ = false;
    QString failure_;
};

}  // namespace gui
