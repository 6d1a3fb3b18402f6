#pragma once
// A toolbar button that paints its own face: its picture inside a black frame with a
// raised edge, sunken while pressed, and no focus mark. When the mouse is over it, it
// asks for its help text to be shown.

#include <QAbstractButton>
#include <QPixmap>

#include "chrome/Toolbar.h"

namespace guichrome {

class BitmapButton : public QAbstractButton {
    Q_OBJECT
public:
    // `faceSize` is the button's size in pixels; the picture shows from its top-left corner,
    // unscaled, cut to the face.
    BitmapButton(int id, QPixmap picture, QSize faceSize, QWidget* parent = nullptr);
    // One of the fourteen toolbar buttons, with its picture from the resources and its
    // size from the main window's layout. Its object name is the picture's name.
    explicit BitmapButton(const chrome::ToolbarButton& button, QWidget* parent = nullptr);

    int Id() const { return id_; }
    QSize sizeHint() const override { return faceSize_; }
    QSize minimumSizeHint() const override { return faceSize_; }

signals:
    // Sent every time the mouse moves over the button; the receiver decides whether to show
    // the help again.
    void HelpRequested(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int id_;
    QPixmap picture_;
    QSize faceSize_;
};

}  // namespace guichrome
