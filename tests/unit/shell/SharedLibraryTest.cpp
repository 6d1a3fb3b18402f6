// The main window on a shared library that other copies change too: Save Item over a
// record another user changed meanwhile, and the server going away under a command.

#include <gtest/gtest.h>
#include <poll.h>

#include <optional>
#include <string>
#include <vector>

#include "FakeSettings.h"
#include "PostgresServer.h"
#include "Session.h"
#include "core/DatabaseCommands.h"
#include "core/EditingState.h"
#include "postgres/LibraryStore.h"
#include "record/FixedText.h"
#include "record/Identifiers.h"
#include "shell/Command.h"
#include "shell/SharedLibraryDialog.h"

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

    // Waits (five seconds at most) for the server's word that another copy changed the
    // library, then lets the program follow, as the desktop program's watch does.
    bool HearOthers() {
        pollfd signal{s_.program.ChangeSignal(), POLLIN, 0};
        if (signal.fd < 0 || poll(&signal, 1, 5000) <= 0) return false;
        s_.program.FollowOthersChanges();
        return true;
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

// Another copy's change reaches this one's window: the position labels, the list and the
// record shown follow, unless the user is typing into it.
TEST_F(SharedLibrary, TheWindowFollowsAnotherCopysChanges) {
    s_.program.Perform(Command::NextItem);  // shows "Second S", 2 of 2
    s_.program.Perform(Command::RefdexView);
    auto theirs = record::OpenDatabase(name_);
    theirs->Remove(0);
    theirs->AppendRecord(testing_support::Tagged("Third T"));
    theirs->WriteShownRecord(0, testing_support::Tagged("Second again"), theirs->StampOf(0));
    ASSERT_TRUE(HearOthers());
    EXPECT_EQ(s_.fake.view.Box(platform::Box::Authors), "Second again");
    EXPECT_EQ(s_.fake.view.labels[platform::Label::Number], "1");
    EXPECT_EQ(s_.fake.view.labels[platform::Label::Count], "2");
    std::vector<std::string> lines = s_.fake.listWindow.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("Third T"), std::string::npos) << lines[1];
    EXPECT_TRUE(s_.fake.messages.shown.empty());

    s_.fake.view.boxes[platform::Box::Authors] = "Typing Y";
    theirs->WriteShownRecord(0, testing_support::Tagged("Theirs T"), theirs->StampOf(0));
    theirs->AppendRecord(testing_support::Tagged("Fourth F"));
    ASSERT_TRUE(HearOthers());
    EXPECT_EQ(s_.fake.view.Box(platform::Box::Authors), "Typing Y") << "what the user types stays";
    EXPECT_EQ(s_.fake.view.labels[platform::Label::Count], "3");
    ASSERT_FALSE(s_.fake.status.events.empty());
    EXPECT_EQ(s_.fake.status.events.back(),
              std::string("show Save Item|") + core::kChangedMeanwhileNotice + "|4");
}

// The identifiers are part of the record shown: another copy's new DOI reaches the window,
// and identifiers the user set and has not saved stay, as typed text does.
TEST_F(SharedLibrary, TheIdentifiersShownFollowAnotherCopysChanges) {
    auto theirs = record::OpenDatabase(name_);
    const record::Identifiers theirIds{"10.1000/theirs", "123", "https://example.org/t", "first2000"};
    record::WriteIdentifiers(*theirs, 0, theirIds);
    ASSERT_TRUE(HearOthers());
    EXPECT_EQ(s_.program.editing.EditingIds, theirIds);
    EXPECT_FALSE(core::HasUnsavedChanges(s_.program.editing, s_.fake.view));

    record::Identifiers mine = theirIds;
    mine.Doi = "10.1000/mine";
    s_.program.editing.EditingIds = mine;  // as the Source dialog leaves them
    theirs->WriteShownRecord(1, testing_support::Tagged("Second again"), theirs->StampOf(1));
    ASSERT_TRUE(HearOthers());
    EXPECT_EQ(s_.program.editing.EditingIds, mine) << "what the user set stays";
    record::WriteIdentifiers(*theirs, 0, {"10.1000/theirs again", "", "", ""});
    ASSERT_TRUE(HearOthers());
    EXPECT_EQ(s_.program.editing.EditingIds, mine);
    ASSERT_FALSE(s_.fake.status.events.empty());
    EXPECT_EQ(s_.fake.status.events.back(),
              std::string("show Save Item|") + core::kChangedMeanwhileNotice + "|4");

    // Once saved (Keep Mine), the record shown is what is stored, and follows again.
    s_.fake.messages.Answer(platform::Answer::Yes);
    s_.program.Perform(Command::SaveItem);
    EXPECT_EQ(record::OpenDatabase(name_)->ReadIdentifiers(0), mine);
    record::WriteIdentifiers(*theirs, 0, theirIds);
    ASSERT_TRUE(HearOthers());
    EXPECT_EQ(s_.program.editing.EditingIds, theirIds);
}

TEST_F(SharedLibrary, OpenSharedLibraryOpensTheLibraryTheFieldsName) {
    fake::Settings settings;
    s_.program.Remember(settings);
    const shell::SharedLibraryFields fields{Server().SocketFolder(), "", "postgres", "refdex", "window"};
    s_.fake.dialogs.Next<shell::SharedLibraryDialog>([&](shell::SharedLibraryDialog& d) { d.Ok(fields); });
    s_.program.Perform(Command::OpenSharedLibrary);
    EXPECT_EQ(s_.fake.view.Box(platform::Box::Authors), "First F");
    EXPECT_NE(s_.fake.view.caption.find("library=window"), std::string::npos) << s_.fake.view.caption;
    EXPECT_EQ(s_.program.sharedLibrary, fields) << "the next opening starts from them";
    // Open Recent offers it by its name as it is, and the desktop's list of files does not.
    ASSERT_FALSE(s_.desktop.recent[0].empty());
    EXPECT_EQ(s_.desktop.recent[0][0], name_);
    for (const std::string& event : s_.desktop.events)
        EXPECT_EQ(event.find("postgresql:"), std::string::npos) << event;

    // A library the server does not hold is made when the user says so.
    shell::SharedLibraryFields fresh = fields;
    fresh.library = "fresh";
    s_.fake.dialogs.Next<shell::SharedLibraryDialog>([&](shell::SharedLibraryDialog& d) { d.Ok(fresh); });
    s_.fake.messages.Answer(platform::Answer::Yes);
    s_.program.Perform(Command::OpenSharedLibrary);
    ASSERT_FALSE(s_.fake.messages.shown.empty());
    EXPECT_EQ(s_.fake.messages.shown.back().text, "The server has no library fresh in postgres. Make it?");
    EXPECT_NE(s_.fake.view.caption.find("library=fresh"), std::string::npos) << s_.fake.view.caption;
    EXPECT_EQ(s_.program.editing.database->RecordCount(), 0);
}

// File > Save As Shared Library... writes every record of the open database, identifiers
// too, to the library the fields name, in one change, and the window goes on with it; a
// library that holds references is replaced only when the user says so.
TEST_F(SharedLibrary, SaveAsSharedLibraryWritesTheWholeDatabaseThere) {
    testing_support::TempDir dir;
    const std::vector<record::ReferenceRecord> records = {testing_support::Tagged("One O"),
                                                          testing_support::Tagged("Two T")};
    testing_support::WriteDatabase(dir.File("refs.rdx"), records);
    const record::Identifiers ids{"10.1000/two", "", "", "two2001"};
    record::WriteIdentifiers(*record::OpenDatabase(dir.File("refs.rdx")), 1, ids);
    core::OpenNamed(s_.program.editing, s_.port, dir.File("refs.rdx"));
    s_.program.Perform(Command::NextItem);

    const shell::SharedLibraryFields fields{Server().SocketFolder(), "", "postgres", "refdex", "window"};
    const std::string library = shell::SharedLibraryName(fields);
    auto saveAs = [&](std::optional<platform::Answer> replace) {
        s_.fake.messages.shown.clear();
        if (replace) s_.fake.messages.Answer(*replace);
        s_.fake.dialogs.Next<shell::SharedLibraryDialog>(
            [&](shell::SharedLibraryDialog& d) { d.Ok(fields); });
        s_.program.Perform(Command::SaveAsSharedLibrary);
    };
    saveAs(platform::Answer::No);
    ASSERT_EQ(s_.fake.messages.shown.size(), 1u);
    EXPECT_EQ(s_.fake.messages.shown[0].text,
              "The library window in postgres holds 2 references. Replace them with the references of this "
              "database?");
    EXPECT_EQ(s_.fake.messages.shown[0].caption, "Save As Shared Library");
    EXPECT_EQ(Stored(0), "First F") << "No leaves the library as it was";
    EXPECT_EQ(s_.program.editing.database->Name(), dir.File("refs.rdx"));

    saveAs(platform::Answer::Yes);
    auto saved = record::OpenDatabase(library);
    ASSERT_EQ(saved->RecordCount(), 2);
    EXPECT_EQ(Stored(0), "One O");
    EXPECT_EQ(Stored(1), "Two T");
    EXPECT_EQ(saved->ReadIdentifiers(1), ids);
    EXPECT_EQ(s_.program.editing.database->Name(), library);
    EXPECT_NE(s_.fake.view.caption.find("library=window"), std::string::npos) << s_.fake.view.caption;
    EXPECT_EQ(s_.fake.view.Box(platform::Box::Authors), "Two T");

    // The window goes on with the library: Save Item stores there.
    s_.fake.view.boxes[platform::Box::Authors] = "Two again";
    s_.program.Perform(Command::SaveItem);
    EXPECT_EQ(Stored(1), "Two again");
}

TEST(SharedLibraryName, TheFieldsMakeTheNameLibpqReads) {
    const struct {
        shell::SharedLibraryFields fields;
        const char* name;
    } cases[] = {
        {{"db.example.org", "5433", "group", "anna", "My Refs"},
         "postgresql://anna@db.example.org:5433/group?library=My%20Refs"},
        {{"", "", "group", "", "x"}, "postgresql:///group?library=x"},
        {{"/var/run/postgresql", "", "group", "", "x"},
         "postgresql://%2Fvar%2Frun%2Fpostgresql/group?library=x"},
        {{"::1", "5432", "group", "", "x"}, "postgresql://[::1]:5432/group?library=x"},
        {{"h", "",
          "r\xE9"
          "f",
          "an@na", "a&b"},
         "postgresql://an%40na@h/r%C3%A9f?library=a%26b"},
    };
    for (const auto& c : cases) EXPECT_EQ(shell::SharedLibraryName(c.fields), c.name);
}

TEST_F(SharedLibrary, AFieldMissingIsToldAndTheDialogStays) {
    const struct {
        shell::SharedLibraryFields fields;
        const char* says;
    } cases[] = {
        {{"h", "", "", "", "x"}, "Type the name of the database on the server."},
        {{"h", "", "refs", "", ""}, "Type the name of the library."},
        {{"h", "54a", "refs", "", "x"}, "The port is a number, such as 5432."},
    };
    for (const auto& c : cases) {
        shell::SharedLibraryFields last;
        shell::SharedLibraryDialog dialog(s_.program.editing, s_.port, last);
        dialog.Ok(c.fields);
        EXPECT_FALSE(dialog.Closed());
        ASSERT_FALSE(s_.fake.messages.shown.empty());
        EXPECT_EQ(s_.fake.messages.shown.back().text, c.says);
    }
}

}  // namespace
