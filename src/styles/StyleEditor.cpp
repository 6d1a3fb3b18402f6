#include "styles/StyleEditor.h"

#include <cstdlib>

#include "core/EditingState.h"
#include "record/FixedText.h"
#include "styles/CslStyleChoice.h"
#include "styles/StyleBox.h"
#include "styles/StyleMemory.h"

namespace styles {
namespace {

using record::FieldText;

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
    std::string head = text.substr(0, StyleEditorDialog::kNumberBoxDigits);
    std::size_t at = head.find_first_not_of(' ');
    if (at == std::string::npos) return 0;
    return static_cast<int>(std::strtol(head.c_str() + at, nullptr, 10));
}

StyleEditorDialog::StyleEditorDialog(bool newStyle, const StyleRecord& style) : edited_(style) {
    if (!newStyle) ShowStyle(style);
}

void StyleEditorDialog::ShowStyle(const StyleRecord& style) {
    setUp_.StyleName = FieldText(style.StyleName);
    setUp_.FirstAuthorForm = ButtonForm(style.FirstAuthorForm);
    setUp_.MiddleAuthorForm = ButtonForm(std::abs(style.MiddleAuthorForm));
    setUp_.LastAuthorForm = ButtonForm(std::abs(style.LastAuthorForm));
    if (style.LastAuthorForm < 0) setUp_.LastAuthorJoiner = Joiner::And;
    if (style.MiddleAuthorForm < 0) setUp_.LastAuthorJoiner = Joiner::Ampersand;
    // Shown signed, so that a negative number typed once can be seen again.
    setUp_.EtAlAfter = std::to_string(style.EtAlAfter);
    setUp_.EtAlIfMoreThan = std::to_string(style.EtAlIfMoreThan);
    setUp_.EtAlText = FieldText(style.EtAlText);
    setUp_.Periods = style.JournalForm < 0;
    setUp_.Journal = PickFirstWhen(std::abs(style.JournalForm) == 1);
    setUp_.Year = PickFirstWhen(style.YearForm == 1);
    setUp_.Pages = PickFirstWhen(style.PagesForm == 1);
    setUp_.Descriptor = FieldText(style.Descriptor);
    setUp_.BookDescriptor = FieldText(style.BookDescriptor);
    setUp_.InTextStyle = FieldText(style.InTextStyle);
}

void StyleEditorDialog::Save(const StyleEditorValues& chosen) {
    StyleRecord style = edited_;
    record::SetField(style.StyleName, chosen.StyleName);
    style.FirstAuthorForm = FormOf(chosen.FirstAuthorForm, edited_.FirstAuthorForm);
    style.MiddleAuthorForm = FormOf(chosen.MiddleAuthorForm, std::abs(edited_.MiddleAuthorForm));
    style.LastAuthorForm = FormOf(chosen.LastAuthorForm, std::abs(edited_.LastAuthorForm));
    if (chosen.LastAuthorJoiner != Joiner::None)
        style.LastAuthorForm = static_cast<std::int16_t>(-style.LastAuthorForm);
    if (chosen.LastAuthorJoiner == Joiner::Ampersand)
        style.MiddleAuthorForm = static_cast<std::int16_t>(-style.MiddleAuthorForm);
    style.EtAlAfter = static_cast<std::int16_t>(NumberBoxValue(chosen.EtAlAfter));
    record::SetField(style.EtAlText, chosen.EtAlText);
    style.EtAlIfMoreThan = static_cast<std::int16_t>(NumberBoxValue(chosen.EtAlIfMoreThan));
    style.JournalForm =
        static_cast<std::int16_t>((chosen.Journal == Pick::First ? 1 : 2) * (chosen.Periods ? -1 : 1));
    style.YearForm = chosen.Year == Pick::First ? 1 : 2;
    style.PagesForm = chosen.Pages == Pick::First ? 1 : 2;
    record::SetField(style.Descriptor, chosen.Descriptor);
    record::SetField(style.BookDescriptor, chosen.BookDescriptor);
    record::SetField(style.InTextStyle, chosen.InTextStyle);
    saved_ = style;
    Close();
}

void EditStyle(StyleState& state, platform::Port& port) {
    if (state.CurrentStyle == kNoStyle) {
        port.messages.Show("Must Choose a Style First!", core::kSorryCaption, platform::Buttons::Ok);
        return;
    }
    if (IsCslStyle(state.CurrentStyle)) {
        port.messages.Show(kCslNotEditable, core::kSorryCaption, platform::Buttons::Ok);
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
    } else {
        // Another running copy may have filled the file while the dialog was open.
        if (RefuseWhenStylesFull(state.styleFile, port.messages)) return;
        AddStyleEntry(state, port.view, name, state.styleFile.AppendStyle(style));
    }
    // The style is remembered by its name, which may be new.
    RememberStyleChoice(state, port.messages);
}

}  // namespace styles
