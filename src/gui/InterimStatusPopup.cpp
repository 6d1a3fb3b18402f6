#include "gui/InterimStatusPopup.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "gui/TextConversion.h"

namespace gui {

void InterimStatusPopup::Show(std::string_view caption, std::string_view text, double seconds) {
    auto* popup = new QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setObjectName(QStringLiteral("statusPopup"));
    popup->setWindowTitle(FromAnsi(caption));
    popup->setGeometry(200, 200, 300, 150);
    auto* label = new QLabel(FromAnsi(text), popup);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(8, 20, 8, 8);
    layout->addWidget(label);
    QTimer::singleShot(static_cast<int>(seconds * 1000), popup, &QWidget::close);
    popup->show();
    popup->repaint();
    popup_ = popup;
    text_ = label;
}

void InterimStatusPopup::SetText(std::string_view text) {
    if (!popup_ || !text_) return;
    text_->setText(FromAnsi(text));
    popup_->repaint();
}

void InterimStatusPopup::Close() {
    if (popup_) popup_->close();
}

}  // namespace gui
