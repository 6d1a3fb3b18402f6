#include "gui/chrome/PopupWidget.h"

#include <QCoreApplication>
#include <QPainter>
#include <QThread>
#include <QWindow>

#include "gui/chrome/TextConversion.h"

namespace guichrome {

using gui::FromAnsi;

namespace {

constexpr auto kBusyEvents = QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
// How long a new popup waits for the window system to put it on the screen.
constexpr int kExposeWaitMs = 250;

}  // namespace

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
    // The callers go on with long loops that do not return to the event loop: wait until
    // the window system has put the window up and paint it now, without handing the user's
    // input or other programs' requests to the program in the middle of a command. A
    // window that is not yet on the screen would not paint at all.
    QElapsedTimer waiting;
    waiting.start();
    QCoreApplication::processEvents(kBusyEvents);
    while (!Exposed() && waiting.elapsed() < kExposeWaitMs) {
        QThread::msleep(1);
        QCoreApplication::processEvents(kBusyEvents);
    }
    repaint();
    // Started last, so that even a popup of no time at all is not closed inside its own opening.
    timer_.start();
}

bool PopupWidget::Exposed() const { return windowHandle() && windowHandle()->isExposed(); }

// A progress text changes thousands of times a second; painting each one would cost more
// than the work it reports. The first is painted at once, later ones at most every
// kTextPaintMs; one that comes sooner is painted when events are next handled, so the
// window always ends up showing the last text.
void PopupWidget::SetText(std::string_view text) {
    text_ = FromAnsi(text);
    if (sinceTextPaint_.isValid() && sinceTextPaint_.elapsed() < kTextPaintMs) {
        update();
        return;
    }
    repaint();
    sinceTextPaint_.start();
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
