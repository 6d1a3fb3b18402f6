#include "gui/chrome/PopupWidget.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QThread>
#include <QWindow>
#include <algorithm>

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
PopupWidget::PopupWidget(const chrome::PopupRequest& request, QWidget* over)
    : QWidget(nullptr, over ? Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                            : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowDoesNotAcceptFocus),
      text_(FromAnsi(request.text)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing a popup must not end the program when it was the last visible window
    // (the main window can be hidden behind the list window).
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(FromAnsi(request.caption));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    if (over) {
        innerCaption_ = FromAnsi(request.caption);
        PlaceOver(*over);
    } else {
        move(request.placement.x, request.placement.y);
        resize(request.placement.width, request.placement.height);
    }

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

namespace {
constexpr int kInnerMargin = 10;
// Room for the texts that replace the first one (progress counts, "Print Reference 12").
constexpr int kLongestTextRoom = 8;
}  // namespace

// Centred inside the window's lower edge, over the toolbar's lower row: the boxes the user
// reads and types in stay in sight.
void PopupWidget::PlaceOver(const QWidget& window) {
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plain(font());
    const QFontMetrics strong(bold);
    const QRect area = window.geometry();
    const int room = plain.averageCharWidth() * kLongestTextRoom;
    const int widest =
        std::min(area.width() - 2 * kInnerMargin,
                 std::max(strong.horizontalAdvance(innerCaption_), plain.horizontalAdvance(text_) + room) +
                     2 * kInnerMargin);
    const int textHeight =
        plain.boundingRect(QRect(0, 0, widest - 2 * kInnerMargin, 1000), Qt::TextWordWrap, text_).height();
    const int height = strong.height() + textHeight + 3 * kInnerMargin / 2;
    resize(widest, height);
    move(area.left() + (area.width() - widest) / 2, area.bottom() - height - kInnerMargin);
}

void PopupWidget::paintEvent(QPaintEvent*) {
    if (!innerCaption_.isEmpty()) {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Text));
        QFont bold = font();
        bold.setBold(true);
        const QRect inside =
            rect().adjusted(kInnerMargin, kInnerMargin / 2, -kInnerMargin, -kInnerMargin / 2);
        painter.setFont(bold);
        painter.drawText(inside, Qt::AlignHCenter | Qt::AlignTop, innerCaption_);
        painter.setFont(font());
        painter.drawText(inside.adjusted(0, QFontMetrics(bold).height(), 0, 0),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text_);
        return;
    }
    const QRect client = rect();
    const chrome::Rect area = chrome::PopupTextRect(
        {client.left(), client.top(), client.left() + client.width(), client.top() + client.height()});
    QPainter painter(this);
    painter.drawText(QRect(area.left, area.top, area.Width(), area.Height()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text_);
}

}  // namespace guichrome
