#include "core/GoToDialog.h"

#include <algorithm>
#include <charconv>

#include "core/EditingCommands.h"

namespace core {

long ParseItemNumber(std::string_view text, std::size_t length) {
    text = text.substr(0, length);
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return 0;
    text.remove_prefix(start);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    long number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return number;
}

GoToDialog::GoToDialog(EditingState& state, platform::Port& port)
    : state_(state), port_(port), countText_(std::to_string(state.database->RecordCount())) {}

std::size_t GoToDialog::NumberLength() const { return std::max(kNumber.maxLength, countText_.size()); }

bool GoToDialog::MayLeaveItem() {
    if (AskSaveChanges(state_, port_) != ItemFate::Kept) return true;
    Close();
    return false;
}

void GoToDialog::ShowChosen(long index) {
    state_.CurrentRecord = index;
    Close();
    ShowRecord(state_, port_);
}

void GoToDialog::FirstItem() {
    if (MayLeaveItem()) ShowChosen(0);
}

void GoToDialog::LastItem() {
    // Counted after the save, so a saved new item is the last one.
    if (MayLeaveItem()) ShowChosen(state_.database->RecordCount() - 1);
}

void GoToDialog::ItemNumber(std::string_view text) {
    long number = ParseItemNumber(text, NumberLength());
    if (number < 1 || number > state_.database->RecordCount()) {
        port_.messages.Show("Out of Bounds!", kSorryCaption, platform::Buttons::Ok, platform::Icon::Stop);
        return;
    }
    if (MayLeaveItem()) ShowChosen(number - 1);
}

}  // namespace core
