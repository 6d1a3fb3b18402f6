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

class GoToDialog : public platform::Dialog<GoToDialog> {
public:
    static constexpr platform::DialogKind kKind = platform::DialogKind::GoTo;
    static constexpr platform::DialogTitle kTitle{"GOTODLG", "Go To..."};
    static constexpr platform::Control kFirstItem{101, "First Item"};
    static constexpr platform::Control kLastItem{102, "Last Item"};
    static constexpr platform::Control kItemNumber{103, "Item Number..."};
    // The number edit takes at least this many characters, or as many as the record
    // count has digits when that is more, so that every record can be named.
    static constexpr platform::EditControl kNumber{104, 5};
    // "File has" the count "references".
    static constexpr platform::Control kFileHas{105, "File has"};
    static constexpr platform::Control kCount{106};
    static constexpr platform::Control kReferences{107, "references"};

    // Only with a database open: the Go To command refuses without one.
    GoToDialog(EditingState& state, platform::Port& port);

    // Set-up: the record count shown between "File has" and "references".
    const std::string& CountText() const { return countText_; }
    std::size_t NumberLength() const;

    // The buttons; the default one, Item Number, gets the number edit's text as typed.
    // Cancel is inherited.
    void FirstItem();
    void LastItem();
    void ItemNumber(std::string_view text);

private:
    // The dialog ends either way; only saved or dropped changes let the window move.
    bool MayLeaveItem();
    void ShowChosen(long index);

    EditingState& state_;
    platform::Port& port_;
    std::string countText_;
};

// The whole number in the first `length` characters of the text, after leading
// blanks; 0 when they are not entirely a number (the edit's own rule).
long ParseItemNumber(std::string_view text, std::size_t length = GoToDialog::kNumber.maxLength);

}  // namespace core
