#pragma once
// A main window over a database in a temporary folder, driven through the fake port.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakePort.h"
#include "TestFiles.h"
#include "core/EditingCommands.h"
#include "core/EditingState.h"

struct Shown {
    std::string text;
    std::string caption;
    platform::Buttons buttons = platform::Buttons::Ok;
    platform::Icon icon = platform::Icon::None;
    bool operator==(const Shown&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Shown& m) {
    return out << "\"" << m.text << "\" / \"" << m.caption << "\" buttons " << static_cast<int>(m.buttons)
               << " icon " << static_cast<int>(m.icon);
}

struct EditingFixture : ::testing::Test {
    // The current directory too, for the scratch file opened by bare name.
    testing_support::TempDir dir{true};
    fake::Port fake;
    platform::Port port = fake.Get();
    core::EditingState state;

    // A fresh window and port for the next case of a table (the folder stays).
    void Reset() {
        state = core::EditingState{};
        fake = fake::Port{};
    }

    std::string DbName() const { return dir.File("db.rdx"); }

    void OpenWith(const std::vector<record::ReferenceRecord>& records) {
        testing_support::OpenDatabaseWith(state, DbName(), records);
    }
    // A database of records tagged A, B, C, ... with record `shown` in the window.
    void OpenTagged(int count, int shown = 0) {
        std::vector<record::ReferenceRecord> records;
        for (int i = 0; i < count; ++i) records.push_back(testing_support::Tagged(Tag(i)));
        OpenWith(records);
        state.CurrentRecord = shown;
        core::ShowRecord(state, port);
    }
    static std::string Tag(int i) {
        return i < 26 ? std::string(1, static_cast<char>('A' + i)) : "R" + std::to_string(i);
    }
    // A new item typed over the shown record.
    void TypeNewItem(const std::string& authors) {
        core::ClearItem(state, port);
        fake.view.boxes[platform::Box::Authors] = authors;
    }

    std::vector<std::string> Stored() const { return testing_support::AuthorsOf(DbName()); }
    std::vector<Shown> Messages() const {
        std::vector<Shown> shown;
        for (const auto& m : fake.messages.shown) shown.push_back({m.text, m.caption, m.buttons, m.icon});
        return shown;
    }
    std::string Labels() const { return fake.view.Number() + " of " + fake.view.Count(); }
    std::string ShownAuthors() const { return fake.view.Box(platform::Box::Authors); }
};
