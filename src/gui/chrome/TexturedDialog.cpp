#include "gui/chrome/TexturedDialog.h"

#include <QPalette>

#include "chrome/Colours.h"
#include "gui/chrome/WindowColours.h"

namespace guichrome {

TexturedDialog::TexturedDialog(QWidget* parent) : QDialog(parent) {
    QPalette palette = this->palette();
    // Labels, check boxes and group boxes paint no background of their own, so the
    // texture shows through them; push buttons keep their face.
    palette.setBrush(QPalette::Window, TextureBrush());
    setPalette(palette);
    setAutoFillBackground(true);
}

void TexturedDialog::showEvent(QShowEvent* event) {
    ApplyControlColours(this, *chrome::TexturedDialogColours(chrome::ControlKind::Edit));
    QDialog::showEvent(event);
}

}  // namespace guichrome
