#pragma once
// One timed popup: a small captioned window that shows a text centred and wrapped at
// words, paints at once when it opens and, at a pace a person can read, when its text
// changes, and closes itself when its time is up.

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "chrome/Popups.h"

namespace guichrome {

class PopupWidget : public QWidget {
    Q_OBJECT
public:
    // Opens the popup at once; it deletes itself once closed. The texts are ANSI bytes.
    // To be seen while the caller is busy, the window system's events are handled once
    // here (no user input, no sockets): timers that are due fire, so an earlier popup
    // whose time is up may close now rather than after the caller's loop.
    // With `over`, it opens undecorated over that window's lower edge, its caption inside,
    // as small as its texts let it be; otherwise framed, at the request's placement.
    explicit PopupWidget(const chrome::PopupRequest& request, QWidget* over = nullptr);

    // The shortest time between two paints of a changed text.
    static constexpr int kTextPaintMs = 50;
    void SetText(std::string_view text);
    // Stops the timer and closes the popup now.
    void CloseNow();

    QString Text() const { return text_; }
    int TimerMs() const { return timer_.interval(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool Exposed() const;
    void PlaceOver(const QWidget& window);

    QString text_;
    // The caption drawn inside, when the window has no title bar to show it.
    QString innerCaption_;
    QTimer timer_;
    QElapsedTimer sinceTextPaint_;
};

}  // namespace guichrome
