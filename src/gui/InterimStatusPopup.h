#pragma once
// A plain status popup for the port until the chrome's own popup is built in.

#include <QPointer>
#include <QWidget>

#include "platform/Port.h"

class QLabel;

namespace gui {

class InterimStatusPopup : public platform::StatusPopup {
public:
    void Show(std::string_view caption, std::string_view text, double seconds) override;
    void SetText(std::string_view text) override;
    void Close() override;

private:
    QPointer<QWidget> popup_;
    QPointer<QLabel> text_;
};

}  // namespace gui
