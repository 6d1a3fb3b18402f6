#include "chrome/Colours.h"

namespace chrome {
namespace {

// Edit boxes are white with dark blue text everywhere; labels, buttons and the
// window itself get `behind`, the platform keeps its colours for the rest.
std::optional<ControlColours> ColoursWith(ControlKind kind, ControlColours behind) {
    switch (kind) {
        case ControlKind::Edit:
            return ControlColours{Background::EditWhite, false, EditText};
        case ControlKind::Dialog:
        case ControlKind::Static:
        case ControlKind::Button:
            return behind;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<ControlColours> TexturedDialogColours(ControlKind kind) {
    return ColoursWith(kind, {Background::Texture, true, SurfaceText});
}

std::optional<ControlColours> MainWindowColours(ControlKind kind) {
    // Labels get a solid grey behind their text, not the panel showing through.
    return ColoursWith(kind, {Background::Grey, false, SurfaceText});
}

}  // namespace chrome
