// The main window on a shared library that other copies change too: Save Item over a
// record another user changed meanwhile, and the server going away under a command.

#include <gtest/gtest.h>

#include <string>

#include "PostgresServer.h"
#include "Session.h"
#include "postgres/LibraryStore.h"
#include "record/FixedText.h"
#include "shell/Command.h"

using shell::Command;

namespace {

testing_support::PostgresServer& Server() { return testing_support::SharedPostgresServer(); }

class SharedLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        postgres::RegisterLibraryStore();
        if (!Server().WhyNotRunning().empty()) GTEST_SKIP() << Server().WhyNotRunning();
        auto library = record::OpenDatabase(name_, record::DatabaseOpening::Replace);
        auto change = library->BeginChange();
        library->AppendRecord(testing_support::Tagged("First F"));
        library->AppendRecord(testing_support::Tagged("Second S"));
        change->Commit();
        s_.program.editing.database = record::OpenDatabase(name_);
        core::ShowRecord(s_.program.editing, s_.port);
        s_.fake.messages.shown.clear();
    }

    std::string Stored(long n) const {
        return std::string(record::FieldText(record::OpenDatabase(name_)->ReadRecord(n).Authors));
    }

    const std::string name_ = Server().LibraryName("window");
    Session s_;
};

TEST_F(SharedLibrary, SaveItemOverAnotherUsersChangeAsksWhichStays) {
    const struct {
        platform::Answer answer;
        const char* stored;
        const char* shown;
    } cases[] = {
        {platform::Answer::Yes, "Mine M", "Mine M"},       // Keep Mine
        {platform::Answer::No, "Theirs T", "Theirs T"},    // Take Theirs
        {platform::Answer::Cancel, "Theirs T", "Mine M"},  // the window keeps what was typed
    };
    for (const auto& c : cases) {
        SetUp();
        auto theirs = record::OpenDatabase(name_);
        theirs->WriteShownRecord(0, testing_support::Tagged("Theirs T"), theirs->StampOf(0));
        s_.fake.view.boxes[platform::Box::Authors] = "Mine M";
        s_.fake.messages.Answer(c.answer);
        s_.program.Perform(Command::SaveItem);
        ASSERT_EQ(s_.fake.messages.shown.size(), 1u);
        const fake::ShownMessage& asked = s_.fake.messages.shown[0];
        EXPECT_TRUE(asked.text.starts_with("This reference was changed by refdex at ")) << asked.text;
        EXPECT_EQ(asked.caption, "Save Item");
        EXPECT_EQ(asked.buttons, platform::Buttons::KeepMineTakeTheirsCancel);
        EXPECT_EQ(Stored(0), c.stored);
        EXPECT_EQ(s_.fake.view.Box(platform::Box::Authors), c.shown);
        EXPECT_EQ(Stored(1), "Second S");
    }
}

TEST_F(SharedLibrary, KeepMineOverADeletedReferenceStoresItAnew) {
    record::OpenDatabase(name_)->Remove(0);
    s_.fake.view.boxes[platform::Box::Authors] = "Mine M";
    s_.fake.messages.Answer(platform::Answer::Yes);
    s_.program.Perform(Command::SaveItem);
    ASSERT_EQ(s_.fake.messages.shown.size(), 1u);
    EXPECT_EQ(s_.fake.messages.shown[0].text, "This reference was deleted by another user.");
    EXPECT_EQ(Stored(0), "Second S");
    EXPECT_EQ(Stored(1), "Mine M");
}

// The server stops under Save Item: the user is told, nothing is stored, the typed item
// stays in the window and the program goes on; Save Item again, once the server is back,
// stores it.
TEST_F(SharedLibrary, TheServerGoneKeepsTheTypedItemAndTheProgramGoesOn) {
    s_.program.Perform(Command::NewItem);
    s_.fake.view.boxes[platform::Box::Authors] = "Typed T";
    Server().Stop();
    s_.program.Perform(Command::SaveItem);
    Server().Start();
    ASSERT_EQ(s_.fake.messages.shown.size(), 1u);
    EXPECT_EQ(s_.fake.messages.shown[0].caption, "Shared Library");
    EXPECT_NE(s_.fake.messages.shown[0].text.find("Nothing was changed"), std::string::npos);
    EXPECT_TRUE(s_.desktop.events.empty()) << "the program did not end";
    EXPECT_EQ(s_.fake.view.Box(platform::Box::Authors), "Typed T");
    EXPECT_EQ(record::OpenDatabase(name_)->RecordCount(), 2);

    s_.program.Perform(Command::SaveItem);
    EXPECT_EQ(s_.fake.messages.shown.size(), 1u);
    EXPECT_EQ(Stored(2), "Typed T");
}

}  // namespace
