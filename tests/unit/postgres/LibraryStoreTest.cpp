// The shared library on a PostgreSQL server of the tests' own: the records as the file keeps
// them, positions kept dense, changes all or nothing, several copies at once, and the
// server or a client going away mid-change.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "Killing.h"
#include "PostgresServer.h"
#include "TestFiles.h"
#include "postgres/Connection.h"
#include "postgres/LibraryName.h"
#include "postgres/LibraryStore.h"
#include "record/FixedText.h"
#include "record/IoError.h"
#include "record/ReferenceDatabase.h"
#include "search/DatabaseSearch.h"

namespace {

using record::DatabaseOpening;
using record::ReferenceDatabase;
using testing_support::Tagged;

testing_support::PostgresServer& Server() { return testing_support::SharedPostgresServer(); }

std::vector<std::string> Tags(const ReferenceDatabase& database) {
    std::vector<std::string> tags;
    record::ForEachRecord(database, [&](long, const record::ReferenceRecord& r) {
        tags.emplace_back(record::FieldText(r.Authors));
    });
    return tags;
}

std::vector<record::ReferenceRecord> TaggedRecords(const std::vector<std::string>& tags) {
    std::vector<record::ReferenceRecord> records;
    for (const std::string& tag : tags) records.push_back(Tagged(tag));
    return records;
}

bool SameBytes(const record::ReferenceRecord& a, const record::ReferenceRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What Save As does: the whole library copied into a new file in one change.
void SaveAsFile(const ReferenceDatabase& library, const std::string& fileName) {
    auto file = record::OpenDatabase(fileName, DatabaseOpening::Replace);
    auto change = file->BeginChange();
    record::AppendRecords(library, *file);
    change->Commit();
    file->Finish();
}

class LibraryStore : public ::testing::Test {
protected:
    void SetUp() override {
        postgres::RegisterLibraryStore();
        if (!Server().WhyNotRunning().empty()) GTEST_SKIP() << Server().WhyNotRunning();
        name_ = Server().LibraryName(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    std::unique_ptr<ReferenceDatabase> Open(DatabaseOpening how = DatabaseOpening::ReadWrite) const {
        return record::OpenDatabase(name_, how);
    }

    // A library holding records tagged with `tags`.
    std::unique_ptr<ReferenceDatabase> Holding(const std::vector<std::string>& tags) const {
        auto library = Open(DatabaseOpening::Replace);
        auto records = TaggedRecords(tags);
        auto change = library->BeginChange();
        library->AppendBlock(static_cast<long>(records.size()), records.data());
        change->Commit();
        return Open();
    }

    std::string name_;
};

// Every byte a field may hold, each field full, comes back as it went in, and a library
// written out as a file is the file the records make.
TEST_F(LibraryStore, RecordsComeBackByteForByteAndExportAsTheSameFile) {
    record::ReferenceRecord full{};
    int next = 1;
    record::ForEachTextField([&](auto field) {
        std::string text;
        while (text.size() < record::FieldCapacity(full.*field)) text += static_cast<char>(next++ % 255 + 1);
        record::SetField(full.*field, text);
    });
    // Bytes after a field's end, as other programs leave them.
    record::ReferenceRecord leftOver = Tagged("Left L");
    leftOver.Authors[sizeof leftOver.Authors - 1] = 'x';
    std::memcpy(leftOver.Title + 5, "old\xE9", 4);
    leftOver.Abstract[sizeof leftOver.Abstract - 2] = '\x01';
    std::vector<record::ReferenceRecord> records = {
        full,
        testing_support::MakeRecord({"Müller Ä; Øster B", "Über “quotes” – and €", "J Ünïcode", "1999", "4",
                                     "2", "1-9", "", "", "", "Line one\r\nLine two"}),
        record::EmptyRecord(), leftOver};
    {
        auto library = Open(DatabaseOpening::OpenOrBegin);
        library->AppendBlock(static_cast<long>(records.size()), records.data());
        EXPECT_EQ(library->Finish(), 0);
    }
    auto library = Open();
    ASSERT_TRUE(library);
    ASSERT_EQ(library->RecordCount(), 4);
    for (long n = 0; n < 4; ++n) {
        record::ReferenceRecord read = library->ReadRecord(n);
        EXPECT_EQ(std::memcmp(&records[n], &read, sizeof read), 0) << n;
    }

    testing_support::TempDir dir;
    SaveAsFile(*library, dir.File("export.rdx"));
    testing_support::WriteDatabase(dir.File("direct.rdx"), records);
    EXPECT_EQ(testing_support::ReadBytes(dir.File("export.rdx")),
              testing_support::ReadBytes(dir.File("direct.rdx")));
}

// A field written anew keeps no bytes of the old text after its end; the others keep theirs.
TEST_F(LibraryStore, BytesAfterAFieldsEndGoWithTheTextTheyFollow) {
    record::ReferenceRecord leftOver = Tagged("Left L");
    std::memcpy(leftOver.Title + 5, "old", 3);
    std::memcpy(leftOver.Journal + 5, "old", 3);
    auto library = Holding({});
    library->AppendRecord(leftOver);
    ASSERT_TRUE(SameBytes(leftOver, library->ReadRecord(0)));
    record::ReferenceRecord changed = leftOver;
    record::SetField(changed.Title, "New title");
    library->WriteRecord(0, changed);
    EXPECT_TRUE(SameBytes(changed, Open()->ReadRecord(0)));

    postgres::Connection other(postgres::ParseLibraryName(name_).connection, "other");
    other.Run("UPDATE refdexor.reference SET journal = 'J'");
    record::ReferenceRecord expected = changed;
    record::SetField(expected.Journal, "J");
    EXPECT_TRUE(SameBytes(expected, Open()->ReadRecord(0)));
}

// Tables of the first version gain the column and keep their references.
TEST_F(LibraryStore, TablesOfTheFirstVersionAreBroughtUpToDate) {
    Holding({"A", "B"});
    postgres::Connection sql(postgres::ParseLibraryName(name_).connection, name_);
    sql.Run("ALTER TABLE refdexor.reference DROP COLUMN after_ends");
    sql.Run("UPDATE refdexor.schema_version SET version = 1");
    auto library = Open();
    EXPECT_EQ(Tags(*library), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(sql.Run("SELECT version FROM refdexor.schema_version").Text(0, 0),
              std::to_string(postgres::kSchemaVersion));
    record::ReferenceRecord leftOver = Tagged("C");
    leftOver.Title[3] = 'x';
    library->AppendRecord(leftOver);
    EXPECT_TRUE(SameBytes(leftOver, Open()->ReadRecord(2)));
}

TEST_F(LibraryStore, PositionsStayDenseAndEachChangeOfAFieldCountsUp) {
    auto library = Holding({"A", "B", "C", "D"});
    std::vector<std::pair<long, long>> moves;
    library->Remove(1, [&](long begin, long end) { moves.emplace_back(begin, end); });
    EXPECT_EQ(moves, (std::vector<std::pair<long, long>>{{1, 3}}));
    library->WriteRecord(3, Tagged("E"));
    library->WriteRecord(0, Tagged("A2"));
    EXPECT_EQ(Tags(*library), (std::vector<std::string>{"A2", "C", "D", "E"}));
    EXPECT_EQ(library->StampOf(0).version, 2);
    EXPECT_EQ(library->StampOf(1).version, 1);
    EXPECT_EQ(library->StampOf(0).changedBy, "refdex");
    EXPECT_NE(library->StampOf(0).id, library->StampOf(1).id);
    EXPECT_THROW(library->Remove(4), record::IoError);
    EXPECT_THROW(library->WriteRecord(5, Tagged("F")), record::IoError);
    EXPECT_EQ(library->RecordCount(), 4);
}

TEST_F(LibraryStore, AChangeIsAllOrNothing) {
    auto library = Holding({"A", "B"});
    {
        auto change = library->BeginChange();
        library->AppendRecord(Tagged("C"));
        {
            auto inner = library->BeginChange();
            library->Remove(0);
            inner->Commit();
        }
        EXPECT_EQ(Tags(*library), (std::vector<std::string>{"B", "C"}));
    }
    EXPECT_EQ(Tags(*library), (std::vector<std::string>{"A", "B"}));
    auto change = library->BeginChange();
    library->AppendRecord(Tagged("C"));
    library->Remove(0);
    change->Commit();
    EXPECT_EQ(Tags(*Open()), (std::vector<std::string>{"B", "C"}));
}

TEST_F(LibraryStore, OpeningsAsTheFileHasThem) {
    EXPECT_FALSE(Open(DatabaseOpening::ReadWrite)) << "a library that is not there";
    EXPECT_FALSE(Open(DatabaseOpening::ReadOnly));
    Open(DatabaseOpening::OpenOrBegin)->Finish();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Open()->RecordCount(), 0);

    auto old = Holding({"A", "B"});
    auto replacing = Open(DatabaseOpening::Replace);
    EXPECT_EQ(replacing->RecordCount(), 0);
    auto change = replacing->BeginChange();
    replacing->AppendRecord(Tagged("X"));
    EXPECT_EQ(Tags(*old), (std::vector<std::string>{"A", "B"}))
        << "others see the old records until it commits";
    change->Commit();
    EXPECT_EQ(Tags(*old), (std::vector<std::string>{"X"}));

    auto reading = Open(DatabaseOpening::ReadOnly);
    EXPECT_EQ(reading->ReadOnlyReason(), "");
    try {
        reading->AppendRecord(Tagged("Y"));
        ADD_FAILURE() << "appended to a library opened to be read";
    } catch (const record::WriteRefused& refusal) {
        EXPECT_NE(std::string(refusal.what()).find("only to be read"), std::string::npos);
    }
    EXPECT_THROW(reading->Remove(0), record::WriteRefused);
    EXPECT_EQ(Tags(*old), (std::vector<std::string>{"X"}));
}

// The tables are made on first use with their version; a later version's tables are not
// written by this one.
TEST_F(LibraryStore, TablesOfALaterVersionAreRefused) {
    Open(DatabaseOpening::OpenOrBegin)->Finish();
    postgres::Connection sql(postgres::ParseLibraryName(name_).connection, name_);
    EXPECT_EQ(sql.Run("SELECT version FROM refdexor.schema_version").Text(0, 0),
              std::to_string(postgres::kSchemaVersion));
    sql.Run("UPDATE refdexor.schema_version SET version = version + 1");
    struct Restore {
        postgres::Connection& sql;
        ~Restore() { sql.Run("UPDATE refdexor.schema_version SET version = version - 1"); }
    } restore{sql};
    try {
        Open();
        ADD_FAILURE() << "opened";
    } catch (const record::StoreUnavailable& e) {
        EXPECT_NE(std::string(e.what()).find("made by a later version of the program"), std::string::npos)
            << e.what();
    }
}

TEST_F(LibraryStore, ASavedRecordThatAnotherChangedMeanwhileIsAConflict) {
    auto mine = Holding({"A", "B"});
    auto theirs = Open();
    record::RecordStamp shown = mine->StampOf(1);
    theirs->WriteShownRecord(1, Tagged("B theirs"), theirs->StampOf(1));
    try {
        mine->WriteShownRecord(1, Tagged("B mine"), shown);
        ADD_FAILURE() << "overwrote their change";
    } catch (const record::WriteConflict& conflict) {
        EXPECT_EQ(conflict.Current().changedBy, "refdex");
        EXPECT_EQ(conflict.Current().version, shown.version + 1);
        EXPECT_FALSE(conflict.Current().changedAt.empty());
        // Keeping mine is a write over their version.
        mine->WriteShownRecord(1, Tagged("B mine"), conflict.Current());
    }
    EXPECT_EQ(Tags(*theirs), (std::vector<std::string>{"A", "B mine"}));

    shown = mine->StampOf(0);
    theirs->Remove(0);
    try {
        mine->WriteShownRecord(0, Tagged("A mine"), shown);
        ADD_FAILURE() << "wrote a deleted record";
    } catch (const record::WriteConflict& conflict) {
        EXPECT_EQ(conflict.Current().id, 0) << "deleted";
    }
    EXPECT_EQ(Tags(*theirs), (std::vector<std::string>{"B mine"}));
}

// The identifiers are columns of the reference's row: written with it, kept by a write of
// its fields alone, and carried into a file the library is saved as.
TEST_F(LibraryStore, IdentifiersTravelWithTheirReference) {
    auto library = Holding({"A"});
    const record::Identifiers ids{"10.1000/xyz\xE9", "12345678", "https://example.org/a", "smith1999"};
    std::vector<record::ReferenceRecord> records = TaggedRecords({"B", "C"});
    const record::Identifiers both[] = {ids, {}};
    library->AppendWithIdentifiers(2, records.data(), both);
    EXPECT_EQ(library->ReadIdentifiers(1), ids);
    EXPECT_EQ(library->ReadIdentifiers(2), record::Identifiers{});
    library->WriteRecord(1, Tagged("B2"));
    EXPECT_EQ(library->ReadIdentifiers(1), ids) << "a write of the fields keeps them";
    library->Remove(0);
    EXPECT_EQ(Open()->ReadIdentifiers(0), ids) << "they move with their record";
    library->WriteWithIdentifiers(1, Tagged("C"), {"", "", "", "c-key"});
    EXPECT_EQ(library->ReadIdentifiers(1).Key, "c-key");

    testing_support::TempDir dir;
    SaveAsFile(*library, dir.File("saved.rdx"));
    auto saved = record::OpenDatabase(dir.File("saved.rdx"));
    EXPECT_EQ(saved->ReadIdentifiers(0), ids);
    EXPECT_EQ(saved->ReadIdentifiers(1).Key, "c-key");
}

// Every record `search` finds from `first` on, and the first it finds from each start.
std::vector<long> Hits(const record::RecordSource& records, const std::string& expression,
                       search::SearchOptions options) {
    std::vector<long> hits;
    search::DatabaseSearch(records, expression, options).FindEach(0, [&](long n) {
        hits.push_back(n);
        return true;
    });
    for (long first : {1L, 3L, 6L}) {
        std::optional<long> hit = search::DatabaseSearch(records, expression, options).FindFrom(first).hit;
        hits.push_back(hit.value_or(-1));
    }
    return hits;
}

// The server passes over the references a search cannot find, and the search finds what it
// finds in a file of the same records: letters in either case (a to z only), accented ones,
// the characters the server's expressions treat as special, the abstract only when asked,
// the identifiers, "!" terms, and text another client wrote that code page 1252 cannot hold.
TEST_F(LibraryStore, FindFindsWhatItFindsInAFileOfTheSameRecords) {
    std::vector<record::ReferenceRecord> records = {
        testing_support::MakeRecord({"Smith J", "Heart failure in children", "Lancet"}),
        testing_support::MakeRecord({"M\xFCller A", "\xC9tude of the kidney", "Presse Med", "", "", "", "",
                                     "", "", "", "Renal blood flow.\r\nSecond line"}),
        testing_support::MakeRecord({"O'Brien K", "Cost [in $] of a.b*c+d?", "J {x} ^y\\z"}),
        testing_support::MakeRecord({"M\xDCLLER B", "\xE9tude cardiaque", "Circulation"}),
        testing_support::MakeRecord(
            {"Jones P", "Nothing to see", "BMJ", "", "", "", "", "", "", "", "heart"}),
        testing_support::MakeRecord({"Tanaka H", "Lung function", "Kidney Int"}),
        testing_support::MakeRecord({"Placeholder", "Foreign text", "Nature"}),
    };
    std::vector<record::Identifiers> ids(records.size());
    ids[5] = {"10.1000/Zyx.42", "987654", "", "tanaka1990"};
    {
        auto library = Open(DatabaseOpening::Replace);
        library->AppendWithIdentifiers(static_cast<long>(records.size()), records.data(), ids.data());
        library->Finish();
    }
    // Written by another client, and read through the program's transliteration.
    postgres::Connection other(postgres::ParseLibraryName(name_).connection, "other");
    other.Run("UPDATE refdexor.reference SET authors = $1 WHERE position = 7", {"\xC5\x81\xC3\xB3"
                                                                                "d\xC5\xBA W"});
    auto library = Open();
    testing_support::TempDir dir;
    SaveAsFile(*library, dir.File("same.rdx"));
    auto file = record::OpenDatabase(dir.File("same.rdx"), DatabaseOpening::ReadOnly);
    ASSERT_EQ(record::FieldText(file->ReadRecord(6).Authors),
              "L\xF3"
              "dz W");

    struct Case {
        std::string expression;
        bool caseSensitive = false;
        bool abstract = false;
    };
    const Case cases[] = {
        {"heart"},
        {"heart", false, true},
        {"Heart", true},
        {"heart", true},
        {"renal", false, true},
        {"renal"},
        {"\xC9TUDE"},
        {"\xE9tude", true},
        {"M\xFCLLER"},
        {"M\xDCLLER"},
        {"o'brien"},
        {"[in $]"},
        {"a.b*c+d?"},
        {"{x} ^y\\z"},
        {"a.b"},
        {"zyx.42"},
        {"TANAKA1990&987654"},
        {"l\xF3"
         "dz"},
        {"dz w"},
        {"smith|lung"},
        {"!heart"},
        {"lancet&!smith"},
        {"(kidney|lung)&!tanaka"},
        {"!"},
        {"absent"},
        {"absent|nowhere"},
        {"(unbalanced"},
        {"d\r\nsecond", false, true},
        {""},
    };
    for (const Case& c : cases) {
        search::SearchOptions options{.CaseSensitive = c.caseSensitive, .SearchAbstract = c.abstract};
        EXPECT_EQ(Hits(*library, c.expression, options), Hits(*file, c.expression, options))
            << c.expression << (c.caseSensitive ? " (case)" : "") << (c.abstract ? " (abstract)" : "");
    }

    std::vector<long> visited;
    EXPECT_TRUE(library->ForEachRecordHoldingAny(
        0, {"TANAKA"}, true, false, [&](long n, const record::ReferenceRecord&, const record::Identifiers&) {
            visited.push_back(n);
            return true;
        }));
    EXPECT_EQ(visited, (std::vector<long>{5, 6})) << "the one holding it, and the one of foreign text";
}

// Whether `database` hears of another's change within five seconds.
bool HearsOfAChange(ReferenceDatabase& database) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        pollfd signal{database.ChangeSignal(), POLLIN, 0};
        if (poll(&signal, 1, 100) > 0 && database.TakeOthersChanges()) return true;
    }
    return false;
}

TEST_F(LibraryStore, AnotherCopyHearsOfEveryChangeButItsOwn) {
    auto mine = Holding({"A"});
    auto theirs = Open();
    ASSERT_GE(theirs->ChangeSignal(), 0);
    mine->AppendRecord(Tagged("B"));
    EXPECT_TRUE(HearsOfAChange(*theirs));
    EXPECT_FALSE(mine->TakeOthersChanges()) << "its own change";
    mine->Remove(0);
    EXPECT_TRUE(HearsOfAChange(*theirs));

    auto elsewhere =
        record::OpenDatabase(Server().LibraryName("another library"), DatabaseOpening::OpenOrBegin);
    elsewhere->AppendRecord(Tagged("C"));
    pollfd signal{theirs->ChangeSignal(), POLLIN, 0};
    poll(&signal, 1, 300);
    EXPECT_FALSE(theirs->TakeOthersChanges()) << "a change of another library";
}

// Two copies append 500 records each while deleting some of their own: every record that
// was appended and not deleted is there once, and the positions are 1..n.
TEST_F(LibraryStore, TwoCopiesAppendingAndDeletingAtOnceLoseAndDuplicateNothing) {
    Holding({});
    constexpr int kAppends = 500;
    auto work = [this](const std::string& copy) {
        auto library = Open();
        for (int i = 0; i < kAppends; ++i) {
            library->AppendRecord(Tagged(copy + std::to_string(i)));
            if (i % 10 != 9) continue;
            // Its own record of a few appends ago: found and deleted in one change, while the
            // other copy goes on appending.
            auto change = library->BeginChange();
            std::string gone = copy + std::to_string(i - 4);
            record::ForEachRecord(*library, [&](long n, const record::ReferenceRecord& r) {
                if (record::FieldText(r.Authors) != gone) return true;
                library->Remove(n);
                return false;
            });
            change->Commit();
        }
    };
    std::vector<pid_t> children;
    for (const char* copy : {"first ", "second "}) {
        pid_t child = fork();
        if (child == 0) {
            try {
                work(copy);
                _exit(0);
            } catch (const std::exception& e) {
                fprintf(stderr, "%s: %s\n", copy, e.what());
                _exit(1);
            }
        }
        children.push_back(child);
    }
    for (pid_t child : children) EXPECT_EQ(testing_support::WaitFor(child), 0);

    std::vector<std::string> expected;
    for (const char* copy : {"first ", "second "})
        for (int i = 0; i < kAppends; ++i)
            if (i % 10 != 5) expected.push_back(copy + std::to_string(i));
    std::vector<std::string> tags = Tags(*Open());
    std::sort(tags.begin(), tags.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(tags, expected);
}

// A copy killed while its change is open leaves the library as it was, and the next change
// does not wait for it.
TEST_F(LibraryStore, AClientKilledMidChangeLeavesTheLibraryAsItWas) {
    auto library = Holding({"A", "B"});
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        auto own = Open();
        auto change = own->BeginChange();
        auto records = TaggedRecords(std::vector<std::string>(300, "half"));
        own->AppendBlock(300, records.data());
        own->Remove(0);
        if (write(ready[1], "x", 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(child, SIGKILL);
    testing_support::WaitFor(child);
    close(ready[0]);
    close(ready[1]);
    library->AppendRecord(Tagged("C"));
    EXPECT_EQ(Tags(*library), (std::vector<std::string>{"A", "B", "C"}));
}

// The server stopped in the middle of a change: the change is refused with a clear message
// and leaves nothing; once the server is back, the same copy goes on.
TEST_F(LibraryStore, TheServerStoppedMidChangeLeavesNothingAndTheCopyReconnects) {
    auto library = Holding({"A", "B"});
    {
        auto change = library->BeginChange();
        library->AppendRecord(Tagged("C"));
        Server().Stop();
        try {
            library->Remove(0);
            change->Commit();
            ADD_FAILURE() << "committed on a stopped server";
        } catch (const record::StoreUnavailable& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(name_), std::string::npos) << message;
            EXPECT_NE(message.find("Nothing was changed"), std::string::npos) << message;
        }
    }
    EXPECT_THROW(library->RecordCount(), record::StoreUnavailable);
    EXPECT_THROW(library->AppendRecord(Tagged("D")), record::StoreUnavailable);
    Server().Start();
    ASSERT_EQ(Server().WhyNotRunning(), "");
    EXPECT_EQ(Tags(*library), (std::vector<std::string>{"A", "B"}));
    library->AppendRecord(Tagged("D"));
    EXPECT_EQ(Tags(*Open()), (std::vector<std::string>{"A", "B", "D"}));
    auto other = Open();
    library->AppendRecord(Tagged("E"));
    EXPECT_TRUE(HearsOfAChange(*other)) << "listening again after the reconnection";
}

}  // namespace
