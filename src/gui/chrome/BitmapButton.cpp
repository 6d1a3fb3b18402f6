#include "gui/chrome/BitmapButton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "chrome/ButtonFace.h"
#include "gui/chrome/ChromeResources.h"
#include "gui/chrome/TextConversion.h"
#include "gui/chrome/WindowColours.h"

namespace guichrome {

BitmapButton::BitmapButton(int id, QPixmap picture, QSize faceSize, QWidget* parent)
    : QAbstractButton(parent), id_(id), picture_(std::move(picture)), faceSize_(faceSize) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMouseTracking(true);
    // The face covers every pixel; nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

BitmapButton::BitmapButton(const chrome::ToolbarButton& button, QWidget* parent)
    : BitmapButton(
          button.id, Bitmap(button.picture),
          QSize(chrome::DialogUnitsToPixelsX(button.width), chrome::DialogUnitsToPixelsY(button.height)),
          parent) {
    setObjectName(QString::fromLatin1(button.picture.data(), static_cast<qsizetype>(button.picture.size())));
    setAccessibleName(gui::FromAnsi(button.helpText));
}

void BitmapButton::paintEvent(QPaintEvent*) {
    const chrome::ButtonFace face = chrome::ButtonFaceGeometry(
        {0, 0, width(), height()}, isDown() ? chrome::FaceState::Pressed : chrome::FaceState::Raised);
    QPainter painter(this);
    const QRect area(face.picture.left, face.picture.top, face.picture.Width(), face.picture.Height());
    // A picture smaller than its place leaves the rest in the face colour.
    painter.fillRect(area, ToQColor(chrome::LightGrey));
    // A button that does nothing shows a faded picture on its usual face.
    if (!isEnabled()) painter.setOpacity(0.35);
    painter.drawPixmap(
        area.topLeft(), picture_,
        QRect(0, 0, std::min(area.width(), picture_.width()), std::min(area.height(), picture_.height())));
    painter.setOpacity(1.0);
    for (const chrome::Fill& fill : face.fills)
        painter.fillRect(QRect(fill.area.left, fill.area.top, fill.area.Width(), fill.area.Height()),
                         ToQColor(fill.colour));
}

void BitmapButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    emit HelpRequested(id_);
}

void BitmapButton::mouseMoveEvent(QMouseEvent* event) {
    QAbstractButton::mouseMoveEvent(event);
    if (event->buttons() == Qt::NoButton) emit HelpRequested(id_);
}

}  // namespace guichrome
