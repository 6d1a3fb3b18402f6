#pragma once
// The logic of the Go To dialog (GOTODLG, caption "Go To..."): it shows how many
// references the file has and moves the main window to the first, the last or a
// numbered one.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/EditingState.h"
#include "platform/Port.h"

namespace core {

class GoToDialog : public platform::DialogLogic {
public:
    // The number edit (104) takes at most this many characters, or as many as the
    // record count has digits when that is more, so that every record can be named.
    static constexpr std::size_t kNumberLength = 5;

    // Only with a database open: the Go To command refuses without one.
    GoToDialog(EditingState& state, platform::Port& port);

    // Set-up: the record count for the static 106 between "File has" and "references".
    const std::string& CountText() const { return countText_; }
    std::size_t NumberLength() const;

    // Buttons 101 "First Item", 102 "Last Item" and the default button 103 "Item
    // Number...", which gets the text of the number edit as typed; Cancel is inherited.
    void FirstItem();
    void LastItem();
    void ItemNumber(std::string_view text);

private:
    // The dialog ends either way; only a saved or dropped new item lets the window move.
    bool MayLeaveItem();
    void ShowChosen(long index);

    EditingState& state_;
    platform::Port& port_;
    std::string countText_;
};

// The whole number in the first `length` characters of the text, after leading
// blanks; 0 when they are not entirely a number (the edit's own rule).
long ParseItemNumber(std::string_view text, std::size_t length = GoToDialog::kNumberLength);

}  // namespace core
