#pragma once
// Popups as the button help opens them: one line "CAPTION|TEXT" per popup.

#include <string>
#include <vector>

#include "chrome/Popups.h"

namespace fake {

class PopupScreen : public chrome::PopupScreen {
public:
    Handle Open(const chrome::PopupRequest& request) override {
        opened.push_back(request.caption + "|" + request.text);
        open.push_back(true);
        return static_cast<Handle>(open.size() - 1);
    }
    bool IsOpen(Handle popup) const override { return open[static_cast<std::size_t>(popup)]; }
    void SetText(Handle, std::string_view) override {}
    void Close(Handle popup) override { open[static_cast<std::size_t>(popup)] = false; }

    std::vector<std::string> opened;
    std::vector<bool> open;
};

}  // namespace fake
