#pragma once
// The base of the program's dialogs: the 8 x 8 "bitback" texture behind everything, labels
// and buttons drawn over it, and white edit boxes with dark blue text. A plain dialog
// ("Select Printer") keeps the system's look.

#include <QDialog>

namespace guichrome {

class TexturedDialog : public QDialog {
    Q_OBJECT
public:
    enum class Look { Textured, Plain };
    explicit TexturedDialog(QWidget* parent = nullptr, Look look = Look::Textured);

protected:
    // Edit boxes are coloured when the dialog shows, so a derived dialog can build its
    // controls in its own constructor.
    void showEvent(QShowEvent* event) override;

private:
    Look look_;
};

}  // namespace guichrome
