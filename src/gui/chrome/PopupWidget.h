#pragma once
// One timed popup: a small captioned window that shows a text centred and wrapped at
// words, paints at once when it opens and when its text changes, and closes itself
// when its time is up.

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
    explicit PopupWidget(const chrome::PopupRequest& request);

    void SetText(std::string_view text);
    // Stops the timer and closes the popup now.
    void CloseNow();

    QString Text() const { return text_; }
    int TimerMs() const { return timer_.interval(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QTimer timer_;
};

}  // namespace guichrome
