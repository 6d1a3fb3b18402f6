#pragma once
// A screen of popups whose timers the test runs out by hand; every call is noted in order.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "chrome/Popups.h"

namespace fake {

class PopupScreen : public chrome::PopupScreen {
public:
    struct Popup {
        chrome::PopupRequest request;
        bool open = true;
    };

    Handle Open(const chrome::PopupRequest& request) override {
        popups.push_back({request});
        log.push_back("open " + request.caption);
        opened.push_back(request.caption + "|" + request.text);
        return static_cast<Handle>(popups.size() - 1);
    }
    bool IsOpen(Handle popup) const override { return popups.at(static_cast<std::size_t>(popup)).open; }
    void SetText(Handle popup, std::string_view text) override {
        Popup& p = popups.at(static_cast<std::size_t>(popup));
        ASSERT_TRUE(p.open) << "text set on a closed popup";
        p.request.text = text;
        log.push_back("text " + std::to_string(popup) + " " + std::string(text));
    }
    void Close(Handle popup) override {
        Popup& p = popups.at(static_cast<std::size_t>(popup));
        ASSERT_TRUE(p.open) << "closed twice";
        p.open = false;
        log.push_back("close " + std::to_string(popup));
    }

    void RunOutTimer(Handle popup) { popups.at(static_cast<std::size_t>(popup)).open = false; }
    int OpenCount() const {
        int n = 0;
        for (const Popup& p : popups) n += p.open ? 1 : 0;
        return n;
    }

    std::vector<Popup> popups;
    // "open CAPTION", "text HANDLE TEXT", "close HANDLE".
    std::vector<std::string> log;
    // "CAPTION|TEXT" of each popup as it opened.
    std::vector<std::string> opened;
};

}  // namespace fake
