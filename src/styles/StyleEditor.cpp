#include "styles/StyleEditor.h"

#include <cstdlib>

#include "core/EditingState.h"
#include "core/FixedText.h"
#include "styles/StyleBox.h"

namespace styles {
namespace {

using core::FieldText;

constexpr std::size_t kNumberBoxDigits = 3;

bool IsForm(int form) { return form >= 1 && form <= 6; }

// A form outside 1 to 6 checks no button of its group.
int ButtonForm(int form) { return IsForm(form) ? form : 0; }

// The checked form, or the edited style's form when the group has no checked button.
// For the middle and last authors only the magnitude is kept, since the joiner
// buttons set the sign anew: a negative form kept as it was would flip its sign on
// every save.
std::int16_t FormOf(int checked, int edited) {
    return static_cast<std::int16_t>(IsForm(checked) ? checked : edited);
}

Pick PickFirstWhen(bool first) { return first ? Pick::First : Pick::Second; }

bool RefuseWhenStylesFull(const StyleFile& file, platform::Messages& messages) {
    if (file.StyleCount() < kMaxStyles) return false;
    messages.Show("The style file is full: it holds 999 styles, the most it may hold.", core::kSorryCaption,
                  platform::Buttons::Ok, platform::Icon::Exclamation);
    return true;
}

}  // namespace

int NumberBoxValue(const std::string& text) {
    std::string head = text.substr(0, kNumberBoxDigits);
    std::size_t at = head.find_first_not_of(' ');
    if (at == std::string::npos) return 0;
    return static_cast<int>(std::strtol(head.c_str() + at, nullptr, 10));
}

StyleEditorDialog::StyleEditorDialog(bool newStyle, const StyleRecord& style) : edited_(style) {
    if (!newStyle) ShowStyle(style);
}

void StyleEditorDialog::ShowStyle(const StyleRecord& style) {
    StyleName = FieldText(style.StyleName);
    FirstAuthorForm = ButtonForm(style.FirstAuthorForm);
    MiddleAuthorForm = ButtonForm(std::abs(style.MiddleAuthorForm));
    LastAuthorForm = ButtonForm(std::abs(style.LastAuthorForm));
    if (style.LastAuthorForm < 0) LastAuthorJoiner = Joiner::And;
    if (style.MiddleAuthorForm < 0) LastAuthorJoiner = Joiner::Ampersand;
    // Shown signed, so that a negative number typed once can be seen again.
    EtAlAfter = std::to_string(style.EtAlAfter);
    EtAlIfMoreThan = std::to_string(style.EtAlIfMoreThan);
    EtAlText = FieldText(style.EtAlText);
    Periods = style.JournalForm < 0;
    Journal = PickFirstWhen(std::abs(style.JournalForm) == 1);
    Year = PickFirstWhen(style.YearForm == 1);
    Pages = PickFirstWhen(style.PagesForm == 1);
    Descriptor = FieldText(style.Descriptor);
    BookDescriptor = FieldText(style.BookDescriptor);
    InTextStyle = FieldText(style.InTextStyle);
}

void StyleEditorDialog::Save() {
    StyleRecord style = edited_;
    core::SetField(style.StyleName, StyleName);
    style.FirstAuthorForm = FormOf(FirstAuthorForm, edited_.FirstAuthorForm);
    style.MiddleAuthorForm = FormOf(MiddleAuthorForm, std::abs(edited_.MiddleAuthorForm));
    style.LastAuthorForm = FormOf(LastAuthorForm, std::abs(edited_.LastAuthorForm));
    if (LastAuthorJoiner != Joiner::None)
        style.LastAuthorForm = static_cast<std::int16_t>(-style.LastAuthorForm);
    if (LastAuthorJoiner == Joiner::Ampersand)
        style.MiddleAuthorForm = static_cast<std::int16_t>(-style.MiddleAuthorForm);
    style.EtAlAfter = static_cast<std::int16_t>(NumberBoxValue(EtAlAfter));
    core::SetField(style.EtAlText, EtAlText);
    style.EtAlIfMoreThan = static_cast<std::int16_t>(NumberBoxValue(EtAlIfMoreThan));
    style.JournalForm = static_cast<std::int16_t>((Journal == Pick::First ? 1 : 2) * (Periods ? -1 : 1));
    style.YearForm = Year == Pick::First ? 1 : 2;
    style.PagesForm = Pages == Pick::First ? 1 : 2;
    core::SetField(style.Descriptor, Descriptor);
    core::SetField(style.BookDescriptor, BookDescriptor);
    core::SetField(style.InTextStyle, InTextStyle);
    saved_ = style;
    Close();
}

void EditStyle(StyleState& state, platform::Port& port) {
    if (state.CurrentStyle == kNoStyle) {
        port.messages.Show("Must Choose a Style First!", core::kSorryCaption, platform::Buttons::Ok);
        return;
    }
    bool newStyle = state.CurrentStyle == kNewStyle;
    // Refused before the user types a style that could not be stored.
    if (newStyle && RefuseWhenStylesFull(state.styleFile, port.messages)) return;
    StyleEditorDialog dialog(newStyle,
                             newStyle ? NewStyleRecord() : state.styleFile.ReadStyle(state.CurrentStyle));
    port.dialogs.Run(dialog);
    if (!dialog.Saved()) return;
    const StyleRecord& style = *dialog.Saved();
    std::string name(FieldText(style.StyleName));
    if (!newStyle) {
        state.styleFile.WriteStyle(state.CurrentStyle, style);
        RenameSelectedEntry(state, port.view, name);
        return;
    }
    // Another running copy may have filled the file while the dialog was open.
    if (RefuseWhenStylesFull(state.styleFile, port.messages)) return;
    int number = state.styleFile.AppendStyle(style);
    AddStyleEntry(state, port.view, name, number);
}

}  // namespace styles
