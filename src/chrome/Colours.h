#pragma once
// The colours of the program's windows: which background and text colour each kind of
// control gets in a textured dialog and in the main window.

#include <optional>

#include "chrome/ButtonFace.h"

namespace chrome {

// The control kinds the colour question is asked for.
enum class ControlKind { MessageBox, Edit, ListBox, Button, Dialog, ScrollBar, Static };

enum class Background {
    EditWhite,  // edit boxes
    Texture,    // the 8 x 8 "bitback" picture repeated
    Grey,       // the main window's panel
};

struct ControlColours {
    Background background;
    // Drawn transparently over the background (labels, buttons, the dialog itself).
    bool transparent = false;
    // Nothing keeps the platform's text colour.
    std::optional<Rgb> text;
};

// The texture and the grey are light in every desktop theme, so what is written straight
// on them is black, not the theme's text colour (light in a dark theme).
inline constexpr Rgb SurfaceText = Black;

inline constexpr Rgb EditText{0, 0, 75};  // dark blue
inline constexpr Rgb EditBackground = White;
inline constexpr Rgb MainWindowGrey{128, 128, 128};

inline constexpr const char* TextureName = "bitback";

// Nothing means the platform's default colours (list boxes, combo box lists, scroll bars).
std::optional<ControlColours> TexturedDialogColours(ControlKind kind);
std::optional<ControlColours> MainWindowColours(ControlKind kind);

}  // namespace chrome
