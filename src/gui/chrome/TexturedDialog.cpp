#include "gui/chrome/TexturedDialog.h"

#include <QString>

#include "chrome/Colours.h"
#include "gui/chrome/WindowColours.h"

namespace guichrome {

namespace {

// The platform's group box frame is a faint shade that disappears on the texture; draw a
// plain dark grey frame instead, with the title above it so that no line runs through it.
const char* const GroupBoxFrames =
    "QGroupBox { border: 1px solid rgb(128, 128, 128); margin-top: 1.3em; }"
    "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 6px; }";

}  // namespace

TexturedDialog::TexturedDialog(QWidget* parent, Look look) : QDialog(parent), look_(look) {
    if (look_ == Look::Plain) return;
    // Labels, check boxes and group boxes paint no background of their own, so the
    // texture shows through them; push buttons keep their face.
    PaintSurface(this, TextureBrush(), *chrome::TexturedDialogColours(chrome::ControlKind::Dialog));
    setStyleSheet(QString::fromLatin1(GroupBoxFrames));
}

void TexturedDialog::showEvent(QShowEvent* event) {
    if (look_ == Look::Textured)
        ApplyControlColours(this, *chrome::TexturedDialogColours(chrome::ControlKind::Edit));
    QDialog::showEvent(event);
}

}  // namespace guichrome
