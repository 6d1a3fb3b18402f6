#include "chrome/ButtonHelp.h"

#include "chrome/Toolbar.h"

namespace chrome {

void ButtonHelp::Request(int buttonId) {
    if (buttonId == lastHelpButton_ || !enabled_) return;
    lastHelpButton_ = buttonId;
    const std::string_view text = ButtonHelpText(buttonId).substr(0, HelpTextLimit);
    popups_.CloseHelpPopup();
    popups_.ShowHelpPopup(HelpPopupCaption, text, HelpPopupSeconds, HelpPopupPlacement);
}

}  // namespace chrome
