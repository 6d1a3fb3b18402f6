#include "chrome/Colours.h"

namespace chrome {
namespace {

constexpr ControlColours EditBox{Background::EditWhite, false, EditText};

}  // namespace

std::optional<ControlColours> TexturedDialogColours(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit:
            return EditBox;
        case ControlKind::Dialog:
        case ControlKind::Static:
        case ControlKind::Button:
            return ControlColours{Background::Texture, true, std::nullopt};
        default:
            return std::nullopt;
    }
}

std::optional<ControlColours> MainWindowColours(ControlKind kind) {
    switch (kind) {
        case ControlKind::Edit:
            return EditBox;
        // Labels get a solid grey behind their text, not the panel showing through.
        case ControlKind::Dialog:
        case ControlKind::Static:
        case ControlKind::Button:
            return ControlColours{Background::Grey, false, std::nullopt};
        default:
            return std::nullopt;
    }
}

}  // namespace chrome
