/*
 * Builds the main window's menu as nested data, once, at the first request. Most items are written
 * out here, while the whole Import menu and the end of the Export menu are made from the format
 * table, so a format offered there appears without a change here. Items carry only a command
 * number; what it does is decided by the command table, which reads the same format rows.
 */
#include "shell/MainMenu.h"

#include "formats/FormatTable.h"

namespace shell {

namespace {
const MenuItem kSeparator{};

// One item for each format offered that way, in the order of their table.
std::vector<MenuItem> FormatItems(formats::Way way) {
    // Stays empty when no format is offered that way.
    std::vector<MenuItem> items;
    for (const formats::FileFormat& format : formats::FileFormats()) {
        if (!formats::Offers(format, way)) continue;
        // Any way other than Import reads the export side of the row.
        const formats::MenuCommand& item = way == formats::Way::Import ? format.import : format.exportTo;
        // The item only views its text, so the format table's texts must live as long as the menu,
        // which lasts until the program ends.
        items.push_back({item.text, static_cast<Command>(item.number)});
    }
    return items;
}

std::vector<MenuItem> ExportItems() {
    using C = Command;
    // "Export to Text" only opens its two sub-items, so its command stays zero. The separator
    // comes last because the formats' items are appended right after it.
    std::vector<MenuItem> items = {
        {"Export to Reference Note", C::ExportReferenceNote},
        {"Export to Text",
         {},
         {{"...(Smith, 1987)", C::InTextAuthorYear}, {"...Smith (1987)", C::InTextAuthorThenYear}}},
        {"Export to File...", C::ExportToFile},
        {"Close Export File", C::CloseExportFile},
        kSeparator};
    std::vector<MenuItem> databaseAs = FormatItems(formats::Way::Export);
    items.insert(items.end(), databaseAs.begin(), databaseAs.end());
    return items;
}
}  // namespace

// Items are filled by position: text, command, sub-items, recent list. The two Recent items leave
// the middle two empty and name only their list, which is enough for IsPopup; the file names are
// not part of this data.
const std::vector<MenuPopup>& MainMenu() {
    using C = Command;
    // The popup titles end in blanks that spread the menu bar; keep their counts.
    static const std::vector<MenuPopup> menu = {
        {"&File     ",
         {{"New", C::New},
          {"Open...", C::Open},
          {"Open Shared Library...", C::OpenSharedLibrary},
          {"Open Recent", {}, {}, RecentList::Databases},
          {"Save As...", C::SaveAs},
          {"Save As Shared Library...", C::SaveAsSharedLibrary},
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
          {"Go To...", C::GoTo},
          {"Find Duplicates...", C::FindDuplicates}}},
        {"E&xport       ", ExportItems()},
        {"&Import      ", FormatItems(formats::Way::Import)},
        {"&Project     ",
         {{"New Project", C::NewProject},
          {"Open Project...", C::OpenProject},
          {"Open Recent Project", {}, {}, RecentList::Projects},
          {"Save Project...", C::SaveProject},
          {"Close Project", C::CloseProject},
          {"Export Project...", C::ExportProject},
          {"Batch Convert...", C::BatchConversion}}},
        {"&Refdexgraphy    ",
         {{"RefdexView", C::RefdexView},
          {"Rdxview: Hide Main Window", C::HideMainWindow},
          kSeparator,
          {"Edit Style...", C::EditStyle},
          {"Choose CSL Styles...", C::ChooseCslStyles},
          {"Button Help Off", C::ButtonHelp}}},
        {"&Help", {{"Help...", C::Help}, {"About", C::About}}},
    };
    return menu;
}

}  // namespace shell
