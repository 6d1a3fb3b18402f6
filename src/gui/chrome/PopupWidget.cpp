#include "gui/chrome/PopupWidget.h"

#include <QCoreApplication>
#include <QPainter>

#include "gui/chrome/TextConversion.h"

namespace guichrome {

using gui::FromAnsi;

// A captioned window without system menu or sizing border. It does not take the keyboard
// focus: a popup that opens while the user types would otherwise swallow the keystrokes.
PopupWidget::PopupWidget(const chrome::PopupRequest& request)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus),
      text_(FromAnsi(request.text)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing a popup must not end the program when it was the last visible window
    // (the main window can be hidden behind the list window).
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(FromAnsi(request.caption));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    move(request.placement.x, request.placement.y);
    resize(request.placement.width, request.placement.height);

    timer_.setSingleShot(true);
    timer_.setInterval(request.timerMs);
    connect(&timer_, &QTimer::timeout, this, &QWidget::close);

    show();
    // The callers go on with long loops that do not return to the event loop: paint now,
    // and let the window system map the window, without handing the user's input or
    // other programs' requests to the program in the middle of a command.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    // Started last, so that even a popup of no time at all is not closed inside its own opening.
    timer_.start();
}

void PopupWidget::SetText(std::string_view text) {
    text_ = FromAnsi(text);
    repaint();
}

void PopupWidget::CloseNow() {
    timer_.stop();
    close();
}

void PopupWidget::paintEvent(QPaintEvent*) {
    const QRect client = rect();
    const chrome::Rect area = chrome::PopupTextRect(
        {client.left(), client.top(), client.left() + client.width(), client.top() + client.height()});
    QPainter painter(this);
    painter.drawText(QRect(area.left, area.top, area.Width(), area.Height()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text_);
}

}  // namespace guichrome
