#pragma once
// Runs each dialog logic of the program in its Qt dialog.

#include <QPointer>
#include <QWidget>

#include "platform/Port.h"

namespace gui {

class QtDialogs : public platform::Dialogs {
public:
    void SetParent(QWidget* parent) { parent_ = parent; }
    void Run(platform::DialogLogic& dialog) override;
    bool OpenAddress(std::string_view address) override;

private:
    QPointer<QWidget> parent_;
};

}  // namespace gui
