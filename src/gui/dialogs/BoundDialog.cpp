#include "gui/dialogs/BoundDialog.h"

#include <QAbstractButton>
#include <QApplication>

#include "gui/chrome/TextConversion.h"
#include "gui/dialogs/DialogParts.h"

namespace gui {

BoundDialog::BoundDialog(platform::DialogLogic& logic, platform::DialogTitle title, QWidget* parent,
                         Look look)
    : TexturedDialog(parent, look), logic_(logic) {
    setObjectName(QString::fromLatin1(title.name));
    setWindowTitle(FromAnsi(title.caption));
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

void BoundDialog::OnClick(QAbstractButton* button, std::function<void()> action) {
    connect(button, &QAbstractButton::clicked, this, [this, action = std::move(action)] { Forward(action); });
}

void BoundDialog::CancelOn(QAbstractButton* button) {
    connect(button, &QAbstractButton::clicked, this, &BoundDialog::reject);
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

void BoundDialog::showEvent(QShowEvent* event) {
    OrderTabsByPosition(*this);
    TexturedDialog::showEvent(event);
}

void BoundDialog::EndWhenClosed() {
    if (logic_.Closed()) QDialog::done(QDialog::Accepted);
}

}  // namespace gui
