// Any text as Go To's item number, on a database of any size (also beyond the most the
// program adds to, as a file from elsewhere may be): the window moves to exactly the
// record a whole number names, and to none (with "Out of Bounds!") for any other text or
// a number outside the file.
//
// Input: three bytes, the record count (17 bits, little-endian) and in bit 1 of the third
// whether the shown item is a new one, then the text as typed.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FakePort.h"
#include "RecordChecks.h"
#include "ScratchFolder.h"
#include "core/GoToDialog.h"

using fuzzing::Require;

namespace {

// What the text names: after the box's characters are cut and leading blanks skipped,
// an optional "+" and a whole number (a sign of its own allowed); else 0.
long NamedNumber(std::string_view text, std::size_t boxLength) {
    text = text.substr(0, boxLength);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return 0;
    long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return negative ? -number : number;
}

// A database of `count` empty records, written as a hole in the one file every input uses.
std::unique_ptr<record::ReferenceDatabase> EmptyDatabase(const std::string& name, long count) {
    // Made directly: a database the program creates takes its name only with its first
    // record, and this one holds nothing but the hole.
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    Require(fd >= 0 && ftruncate(fd, count * static_cast<long>(record::kReferenceRecordSize)) == 0);
    close(fd);
    auto database = record::OpenDatabase(name);
    Require(database != nullptr);
    return database;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::ScratchFolder scratch;
    if (size < 3) return 0;
    long count = data[0] | data[1] << 8 | (data[2] & 1) << 16;
    std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

    core::EditingState state;
    state.database = EmptyDatabase(scratch.File("goto.rdx"), count);
    state.IsNewItem = (data[2] & 2) != 0;
    state.CurrentRecord = 0;
    fake::Port fake;
    if (state.IsNewItem) fake.messages.Answer(platform::Answer::No);
    platform::Port port = fake.Get();

    core::GoToDialog dialog(state, port);
    Require(dialog.CountText() == std::to_string(count));
    Require(dialog.NumberLength() == std::max<std::size_t>(5, dialog.CountText().size()));
    dialog.ItemNumber(text);

    long number = NamedNumber(text, dialog.NumberLength());
    if (number >= 1 && number <= count) {
        Require(dialog.Closed());
        Require(state.CurrentRecord == number - 1);
        Require(fake.view.Number() == std::to_string(number));
        Require(!state.IsNewItem);
    } else {
        Require(!dialog.Closed());
        Require(!fake.messages.shown.empty() && fake.messages.shown.back().text == "Out of Bounds!");
        Require(state.CurrentRecord == 0);
    }
    Require(state.database->RecordCount() == count);
    return 0;
}
