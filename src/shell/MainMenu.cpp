#include "shell/MainMenu.h"

#include "formats/InputFormats.h"

namespace shell {

namespace {
const MenuItem kSeparator{};

// One item for each input format, in the order of their table.
std::vector<MenuItem> ImportItems() {
    std::vector<MenuItem> items;
    for (const formats::InputFormat& format : formats::InputFormats())
        items.push_back({format.menuItem, static_cast<Command>(format.command)});
    return items;
}
}  // namespace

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
          {"Close Export File", C::CloseExportFile},
          kSeparator,
          {"Export Database as RIS...", C::ExportDatabaseRis},
          {"Export Database as BibTeX...", C::ExportDatabaseBibtex}}},
        {"&Import      ", ImportItems()},
        {"&Project     ",
         {{"New Project", C::NewProject},
          {"Open Project...", C::OpenProject},
          {"Save Project...", C::SaveProject},
          {"Close Project", C::CloseProject},
          {"Export Project...", C::ExportProject},
          {"Batch Convert...", C::BatchConversion}}},
        {"&Refdexgraphy    ",
         {{"RefdexView", C::RefdexView},
          {"Rdxview: Hide Main Window", C::HideMainWindow},
          kSeparator,
          {"Edit Style...", C::EditStyle},
          {"Button Help Off", C::ButtonHelp}}},
        {"Help", {{"Help...", C::Help}, {"About", C::About}}},
    };
    return menu;
}

}  // namespace shell
