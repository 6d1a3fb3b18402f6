#include "gui/BoundDialog.h"

#include <QApplication>

namespace gui {

BoundDialog::BoundDialog(platform::DialogLogic& logic, QWidget* parent, Look look)
    : TexturedDialog(parent, look), logic_(logic) {
    setModal(true);
}

void BoundDialog::RunModal() {
    if (!logic_.Closed()) exec();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void BoundDialog::HideClosedDialogs() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<BoundDialog*>(window);
            dialog && dialog->isVisible() && dialog->logic_.Closed())
            dialog->hide();
}

void BoundDialog::Forward(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        failure_ = std::current_exception();
        QDialog::done(QDialog::Rejected);
        return;
    }
    EndWhenClosed();
}

void BoundDialog::reject() {
    Forward([this] { logic_.Cancel(); });
}

void BoundDialog::EndWhenClosed() {
    if (logic_.Closed()) QDialog::done(QDialog::Accepted);
}

}  // namespace gui
