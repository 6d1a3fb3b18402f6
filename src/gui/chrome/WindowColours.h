#pragma once
// The colours of the program's windows in Qt terms: white edit boxes with dark blue text,
// the grey of the main window and the texture of the dialogs.

#include <QBrush>
#include <QColor>

#include "chrome/ButtonFace.h"
#include "chrome/Colours.h"

class QWidget;

namespace guichrome {

QColor ToQColor(chrome::Rgb rgb);

// The 8 x 8 "bitback" texture as a brush whose colour is the texture's average, so that
// styles deriving shades from the window colour still get sensible ones.
QBrush TextureBrush();

// Makes `surface` a surface the program paints itself: `background` behind everything, and
// what is written straight on it (labels, check box, radio button and group box texts) in
// `colours.text` in every colour group, dimmed halfway towards the background when disabled.
// The program's surfaces are light whatever the desktop's theme, so the theme's own text
// colour could vanish on them. Controls that fill their own background (push buttons, edit
// boxes, lists, combo boxes, the menu bar) are left to the theme or to ApplyControlColours.
void PaintSurface(QWidget* surface, const QBrush& background, const chrome::ControlColours& colours);

// Every edit box below `root` (line edits, text edits, spin boxes) gets the given colours;
// list boxes, combo boxes and scroll bars get the platform's colours back instead of the
// window's background; labels, check boxes and the like get the text colours of `root`'s
// surface. Call it once the controls exist.
void ApplyControlColours(QWidget* root, const chrome::ControlColours& editColours);

// The main window's panel (the widget holding its controls, not the menu bar): grey behind
// everything, labels on solid grey, and coloured edit boxes. Call it once the controls exist.
void ApplyMainWindowGrey(QWidget* panel);

}  // namespace guichrome
