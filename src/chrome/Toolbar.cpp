#include "chrome/Toolbar.h"

#include <algorithm>

namespace chrome {

const std::array<ToolbarButton, 14> ToolbarButtons{{
    {904, 95, 8, 18, 20, "File1btn", 40, 40, "Open Refdexor File"},
    {905, 117, 8, 18, 20, "File2btn", 40, 40, "Save Refdexor File"},
    {910, 141, 8, 18, 20, "Printbtn", 40, 40, "Print"},
    {908, 164, 8, 18, 20, "NewRefBtn", 40, 40, "New Reference"},
    {909, 187, 8, 18, 20, "saverefbtn", 40, 40, "Save Reference"},
    {906, 233, 8, 18, 20, "newprojbtn", 40, 40, "New Project"},
    {903, 256, 8, 18, 20, "Openprojbtn", 40, 40, "Open Project"},
    {902, 279, 8, 18, 20, "Findbtn", 40, 40, "Find an Item"},
    {901, 302, 8, 18, 20, "RdxviewBtn", 40, 40, "Open Rdxview Window"},
    {911, 123, 228, 24, 17, "Leftbtn", 60, 32, "Previous Reference"},
    {912, 198, 228, 24, 17, "rightbtn", 60, 32, "Next Reference"},
    {913, 44, 228, 34, 17, "DblLeftBtn", 78, 32, "Beginning of File"},
    {914, 270, 228, 34, 17, "DblRightBtn", 78, 32, "End of File"},
    {915, 210, 8, 18, 20, "Outbox", 40, 40, "Export Reference"},
}};

const ToolbarButton* FindToolbarButton(int id) {
    const auto hit = std::find_if(ToolbarButtons.begin(), ToolbarButtons.end(),
                                  [id](const ToolbarButton& b) { return b.id == id; });
    return hit == ToolbarButtons.end() ? nullptr : &*hit;
}

std::string_view ButtonHelpText(int id) {
    const ToolbarButton* button = FindToolbarButton(id);
    return button ? button->helpText : std::string_view{};
}

int DialogUnitsToPixelsX(int units) { return units * 3 / 2; }
int DialogUnitsToPixelsY(int units) { return units * 13 / 8; }

}  // namespace chrome
