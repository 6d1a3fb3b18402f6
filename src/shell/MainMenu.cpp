#include "shell/MainMenu.h"

namespace shell {

namespace {
const MenuItem kSeparator{};
}

const std::vector<MenuPopup>& MainMenu() {
    using C = Command;
    // The popup titles end in blanks that spread the menu bar; keep their counts.
    static const std::vector<MenuPopup> menu = {
        {"&File     ",
         {{"New", C::New},
          {"Open...", C::Open},
          {"Save As...", C::SaveAs},
          {"Print References...", C::PrintReferences},
          {"New Instance", C::NewInstance},
          {"Append...", C::Append},
          kSeparator,
          {"Exit", C::Exit}}},
        {"&Edit        ",
         {{"New Item", C::MenuNewItem},
          {"Save Item", C::MenuSaveItem},
          kSeparator,
          {"Cut", C::Cut},
          {"Copy", C::Copy},
          {"Paste", C::Paste},
          kSeparator,
          {"Copy Record", C::CopyRecord},
          {"Paste Record", C::PasteRecord},
          {"Delete Record", C::DeleteRecord},
          kSeparator,
          {"Find...", C::MenuFind},
          {"Go To...", C::GoTo}}},
        {"E&xport       ",
         {{"Export to Reference Note", C::ExportReferenceNote},
          {"Export to Text",
           {},
           {{"...(Smith, 1987)", C::InTextAuthorYear}, {"...Smith (1987)", C::InTextAuthorThenYear}}},
          {"Export to File...", C::ExportToFile},
          {"Close Export File", C::CloseExportFile}}},
        {"&Import      ",
         {{"NLM Format...", C::ImportNlm},
          {"PsycLit Database...", C::ImportPsycLit},
          {"BRS Colleague...", C::ImportBrs}}},
        {"&Project     ",
         {{"New Project", C::NewProject},
          {"Open Project...", C::OpenProject},
          {"Save Project...", C::SaveProject},
          {"Close Project", C::CloseProject},
          {"Export Project...", C::ExportProject}}},
        {"&Refdexgraphy    ",
         {{"RefdexView", C::RefdexView},
          {"Rdxview: Hide Main Window", C::HideMainWindow},
          kSeparator,
          {"Edit Style...", C::EditStyle},
          {ButtonHelpMenuText(true), C::ButtonHelp}}},
        {"Help", {{"Help...", C::Help}, {"About", C::About}}},
    };
    return menu;
}

std::string_view ButtonHelpMenuText(bool helpEnabled) {
    return helpEnabled ? "Button Help Off" : "Button Help On";
}

const std::vector<ToolbarButton>& ToolbarTopRow() {
    using C = Command;
    static const std::vector<ToolbarButton> row = {
        {C::ButtonOpen, "File1btn", "Open Refdexor File"},
        {C::ButtonSaveAs, "File2btn", "Save Refdexor File"},
        {C::ButtonPrint, "Printbtn", "Print"},
        {C::ButtonNewReference, "NewRefBtn", "New Reference"},
        {C::ButtonSaveReference, "saverefbtn", "Save Reference"},
        {C::ButtonExport, "Outbox", "Export Reference"},
        {C::ButtonNewProject, "newprojbtn", "New Project"},
        {C::ButtonOpenProject, "Openprojbtn", "Open Project"},
        {C::ButtonFind, "Findbtn", "Find an Item"},
        {C::ButtonRdxview, "RdxviewBtn", "Open Rdxview Window"},
    };
    return row;
}

const std::vector<ToolbarButton>& ToolbarBottomRow() {
    using C = Command;
    static const std::vector<ToolbarButton> row = {
        {C::ButtonFirst, "DblLeftBtn", "Beginning of File"},
        {C::ButtonPrevious, "Leftbtn", "Previous Reference"},
        {C::ButtonNext, "rightbtn", "Next Reference"},
        {C::ButtonLast, "DblRightBtn", "End of File"},
    };
    return row;
}

std::string_view ToolbarHelpText(int buttonId) {
    for (const auto* row : {&ToolbarTopRow(), &ToolbarBottomRow()})
        for (const ToolbarButton& button : *row)
            if (static_cast<int>(button.command) == buttonId) return button.helpText;
    return {};
}

}  // namespace shell
