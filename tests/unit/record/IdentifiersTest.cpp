// The identifiers in the companion file beside a database: every record operation changes
// it with the database, a database without one has none, and a companion the database no
// longer matches gives no reference another's identifiers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Killing.h"
#include "TestFiles.h"
#include "record/FixedText.h"
#include "record/Identifiers.h"
#include "record/RecordBlocks.h"
#include "record/ReferenceDatabase.h"

using namespace record;
using testing_support::FilesIn;
using testing_support::Tagged;
using testing_support::TempDir;
using testing_support::WriteDatabase;

namespace {

Identifiers IdsOf(const std::string& tag) {
    return {"10.1000/" + tag, "9" + std::to_string(tag.size()), "", tag};
}

// The identifiers of every record as the database gives them, opened afresh.
std::vector<Identifiers> IdsIn(const std::string& name) {
    auto db = OpenDatabase(name, DatabaseOpening::ReadOnly);
    std::vector<Identifiers> ids;
    for (long n = 0; n < db->RecordCount(); ++n) ids.push_back(db->ReadIdentifiers(n));
    return ids;
}

std::vector<ReferenceRecord> Records(const std::vector<std::string>& tags) {
    std::vector<ReferenceRecord> records;
    for (const auto& tag : tags) records.push_back(Tagged(tag));
    return records;
}

// A database of the records a, b, c, with their identifiers when `withCompanion`.
void MakeDatabase(const std::string& name, bool withCompanion) {
    WriteDatabase(name, {});
    auto db = OpenDatabase(name);
    auto records = Records({"a", "b", "c"});
    std::vector<Identifiers> ids;
    for (const char* tag : {"a", "b", "c"}) ids.push_back(withCompanion ? IdsOf(tag) : Identifiers{});
    db->AppendWithIdentifiers(3, records.data(), ids.data());
    db->Finish();
}

}  // namespace

// Each operation, on a database with a companion and on one without: afterwards every
// record has the identifiers it should, and a database that gets none gets no companion.
TEST(Companion, EveryRecordOperationChangesItWithTheDatabase) {
    struct Case {
        const char* name;
        std::function<void(ReferenceDatabase&, const std::string& folder)> run;
        // The records' tags afterwards, and which of them carry their identifiers.
        std::vector<std::string> tags;
        std::vector<bool> identified;
        // The identifiers added whatever the database held.
        bool adds = false;
        // The database to look at afterwards, when another than db.rdx.
        const char* result = "db.rdx";
    };
    const Case cases[] = {
        {"Save Item over a record keeps its identifiers",
         [](ReferenceDatabase& db, const std::string&) { db.WriteRecord(1, Tagged("b")); },
         {"a", "b", "c"},
         {true, true, true}},
        {"Save Item of an edited record keeps them too",
         [](ReferenceDatabase& db, const std::string&) {
             ReferenceRecord edited = Tagged("b");
             SetField(edited.Title, "edited");
             db.WriteRecord(1, edited);
         },
         {"a", "b", "c"},
         {true, true, true}},
        {"Delete moves the later ones up with their records",
         [](ReferenceDatabase& db, const std::string&) { db.Remove(0); },
         {"b", "c"},
         {true, true}},
        {"New Item appends a record without any",
         [](ReferenceDatabase& db, const std::string&) { db.AppendRecord(Tagged("d")); },
         {"a", "b", "c", "d"},
         {true, true, true, false}},
        {"Save Item of a new item gives it the typed ones",
         [](ReferenceDatabase& db, const std::string&) {
             ReferenceRecord record = Tagged("n");
             Identifiers ids = IdsOf("n");
             db.AppendWithIdentifiers(1, &record, &ids);
         },
         {"a", "b", "c", "n"},
         {true, true, true, true},
         true},
        {"Paste gives the record the pasted one's",
         [](ReferenceDatabase& db, const std::string&) {
             db.WriteWithIdentifiers(2, Tagged("p"), IdsOf("p"));
         },
         {"a", "b", "p"},
         {true, true, true},
         true},
        {"an import appends records with theirs",
         [](ReferenceDatabase& db, const std::string&) {
             auto records = Records({"i", "j"});
             std::vector<Identifiers> ids{IdsOf("i"), {}};
             db.AppendWithIdentifiers(2, records.data(), ids.data());
         },
         {"a", "b", "c", "i", "j"},
         {true, true, true, true, false},
         true},
        {"Append brings the other database's",
         [](ReferenceDatabase& db, const std::string& folder) {
             MakeDatabase(folder + "/other.rdx", true);
             AppendRecords(*OpenDatabase(folder + "/other.rdx", DatabaseOpening::ReadOnly), db);
         },
         {"a", "b", "c", "a", "b", "c"},
         {true, true, true, true, true, true},
         true},
        {"Save As copies them",
         [](ReferenceDatabase& db, const std::string& folder) {
             auto copy = OpenDatabase(folder + "/copy.rdx", DatabaseOpening::Replace);
             AppendRecords(db, *copy);
             copy->Finish();
         },
         {"a", "b", "c"},
         {true, true, true},
         false,
         "copy.rdx"},
    };
    for (const auto& c : cases)
        for (bool withCompanion : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (withCompanion ? ", with a companion" : ", without one"));
            TempDir dir;
            std::string name = dir.File("db.rdx");
            MakeDatabase(name, withCompanion);
            {
                auto db = OpenDatabase(name);
                c.run(*db, dir.Path().string());
                db->Finish();
            }
            std::string result = dir.File(c.result);
            EXPECT_EQ(testing_support::AuthorsOf(result), c.tags);
            std::vector<Identifiers> expected;
            for (std::size_t i = 0; i < c.tags.size(); ++i) {
                // The database without a companion has none of its own: only what was added.
                bool own = c.tags[i] == "a" || c.tags[i] == "b" || c.tags[i] == "c";
                bool has = c.identified[i] && (withCompanion || !own || (c.adds && i >= 3));
                expected.push_back(has ? IdsOf(c.tags[i]) : Identifiers{});
            }
            EXPECT_EQ(IdsIn(result), expected);
            EXPECT_EQ(std::filesystem::exists(CompanionOf(result)), withCompanion || c.adds);
        }
}

// Another program changed the database behind the companion's back: the entries that no
// longer match their records are dropped, with a message, and the others stay.
TEST(Companion, AStaleEntryIsDroppedAndNeverGivenToAnotherReference) {
    TempDir dir;
    std::string name = dir.File("db.rdx");
    MakeDatabase(name, true);
    // Record 0 is removed and a record put at the end, as a program without the companion would.
    WriteDatabase(name, Records({"b", "c", "x"}));
    auto db = OpenDatabase(name);
    EXPECT_EQ(db->StaleIdentifiers(), 3);
    EXPECT_EQ(StaleIdentifiersText(*db),
              "The identifiers of 3 references in " + CompanionOf(name) +
                  " no longer matched their references (another program changed the "
                  "database) and were dropped.");
    EXPECT_EQ(IdsIn(name), (std::vector<Identifiers>{{}, {}, {}}));
    // A record written afresh does not bring the stale entry back.
    db->WriteRecord(0, Tagged("b"));
    EXPECT_EQ(db->ReadIdentifiers(0), Identifiers{});
    // A title changed in place is a stale entry too; the unchanged records keep theirs.
    TempDir other;
    std::string changed = other.File("db.rdx");
    MakeDatabase(changed, true);
    auto records = Records({"a", "b", "c"});
    SetField(records[1].Title, "another title");
    WriteDatabase(changed, records);
    EXPECT_EQ(IdsIn(changed), (std::vector<Identifiers>{IdsOf("a"), {}, IdsOf("c")}));
    EXPECT_EQ(OpenDatabase(changed)->StaleIdentifiers(), 1);
}

// A pass over many records reads the entries a block at a time, into the identifiers it
// reuses from block to block: each record still gets its own entry's, none left of the
// record before it, and every stale entry is counted once, wherever it falls in a block.
TEST(Companion, APassGivesEachRecordItsOwnEntryAndCountsTheStaleOnes) {
    TempDir dir;
    std::string name = dir.File("db.rdx");
    std::vector<std::string> tags;
    for (int n = 0; n < 37; ++n) tags.push_back("t" + std::to_string(n));
    std::vector<Identifiers> ids;
    for (int n = 0; n < 37; ++n) ids.push_back(n % 5 == 0 ? Identifiers{} : IdsOf(tags[n]));
    WriteDatabase(name, {});
    {
        auto db = OpenDatabase(name);
        auto records = Records(tags);
        db->AppendWithIdentifiers(37, records.data(), ids.data());
        db->Finish();
    }
    // Titles changed behind the companion's back, in every place of a block and of its groups.
    auto records = Records(tags);
    for (int n : {1, 6, 11, 16, 17, 34, 36}) {
        SetField(records[n].Title, "changed");
        ids[n] = {};
    }
    WriteDatabase(name, records);
    auto db = OpenDatabase(name, DatabaseOpening::ReadOnly);
    std::vector<Identifiers> passed;
    ForEachIdentifiedBlock(*db, 0, db->RecordCount(),
                           [&](long, const ReferenceRecord*, const Identifiers* block, long n) {
                               passed.insert(passed.end(), block, block + n);
                           });
    EXPECT_EQ(passed, ids);
    EXPECT_EQ(db->StaleIdentifiers(), 7);
}

// A companion left beside a database that is gone belongs to no new database of that name.
TEST(Companion, ANewDatabaseReplacesACompanionLeftBehind) {
    TempDir dir;
    std::string name = dir.File("db.rdx");
    MakeDatabase(name, true);
    std::filesystem::remove(name);
    auto db = OpenDatabase(name, DatabaseOpening::OpenOrBegin);
    db->AppendRecord(Tagged("a"));
    db->Finish();
    EXPECT_EQ(IdsIn(name), std::vector<Identifiers>{Identifiers{}});
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"db.rdx", "db.rdx-ids"}));
}

// A database of `count` records tagged 0, 1, ..., each with its identifiers, written
// straight into both files.
void WriteIdentifiedDatabase(const std::string& name, int count) {
    std::vector<ReferenceRecord> records;
    std::string entries;
    for (int i = 0; i < count; ++i) {
        records.push_back(Tagged(std::to_string(i)));
        IdentifierRecord entry = MakeIdentifierRecord(IdsOf(std::to_string(i)), records.back());
        entries.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    WriteDatabase(name, records);
    testing_support::WriteBytes(CompanionOf(name), entries);
}

// kill -9 at random moments of each record operation on a database whose every record has
// identifiers: afterwards, as the next opener finds them, every record still has its own,
// whether the operation was made or not, and nothing is left beside the two files.
TEST(Kill, ARecordOperationKilledAtAnyMomentLeavesEveryRecordItsOwnIdentifiers) {
    constexpr int kRecords = 600;
    struct Case {
        const char* name;
        std::function<void(ReferenceDatabase&)> run;
        // The record counts the operation may leave: before it, and after it.
        int before, after;
    };
    ReferenceRecord edited = Tagged("1");
    SetField(edited.Title, "a title typed since");
    std::vector<ReferenceRecord> imported;
    std::vector<Identifiers> importedIds;
    for (int i = 0; i < 64; ++i) {
        imported.push_back(Tagged("i" + std::to_string(i)));
        importedIds.push_back(IdsOf("i" + std::to_string(i)));
    }
    const Case cases[] = {
        {"Delete", [](ReferenceDatabase& db) { db.Remove(1); }, kRecords, kRecords - 1},
        {"Save Item", [&](ReferenceDatabase& db) { db.WriteRecord(1, edited); }, kRecords, kRecords},
        {"Paste", [](ReferenceDatabase& db) { db.WriteWithIdentifiers(1, Tagged("p"), IdsOf("p")); },
         kRecords, kRecords},
        {"an append of one record",
         [](ReferenceDatabase& db) {
             ReferenceRecord record = Tagged("n");
             Identifiers ids = IdsOf("n");
             db.AppendWithIdentifiers(1, &record, &ids);
         },
         kRecords, kRecords + 1},
        {"an import",
         [&](ReferenceDatabase& db) {
             db.AppendWithIdentifiers(static_cast<long>(imported.size()), imported.data(),
                                      importedIds.data());
         },
         kRecords, kRecords + static_cast<int>(imported.size())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string name = dir.File("db.rdx");
        auto start = [&] {
            WriteIdentifiedDatabase(name, kRecords);
            pid_t child = ::fork();
            if (child == 0) {
                auto db = OpenDatabase(name);
                c.run(*db);
                db->Finish();
                ::_exit(0);
            }
            return child;
        };
        constexpr int kCuts = 8;
        int cut = testing_support::KillAtRandomMoments(start, kCuts, [&](int round) {
            auto db = OpenDatabase(name, DatabaseOpening::ReadOnly);
            ASSERT_TRUE(db);
            long count = db->RecordCount();
            ASSERT_TRUE(count == c.before || count == c.after) << "round " << round << ": " << count;
            for (long n = 0; n < count; ++n) {
                ReferenceRecord record = db->ReadRecord(n);
                ASSERT_EQ(db->ReadIdentifiers(n), IdsOf(std::string(FieldText(record.Authors))))
                    << "round " << round << ", record " << n;
            }
            EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"db.rdx", "db.rdx-ids"}))
                << "round " << round;
        });
        // The shortest operations may end before most of their kills on a loaded machine:
        // half of the cuts are enough to have seen them cut short.
        EXPECT_GE(cut, kCuts / 2);
    }
}

namespace {

std::string Number(std::uint64_t value) { return std::string(reinterpret_cast<const char*>(&value), 8); }

std::uint64_t Fnv(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// A journal of changes as the program wrote one per file before the database's journal
// kept its companion's changes too: the old size, then each overwritten part.
std::string JournalOfOneFile(std::size_t recordSize, std::size_t oldSize, std::size_t offset,
                             const std::string& kept) {
    std::string header = "RDXJRNL1" + Number(recordSize) + Number(oldSize);
    header += Number(Fnv(header));
    std::string entry = Number(offset) + Number(kept.size()) + kept;
    return header + entry + Number(Fnv(entry));
}

}  // namespace

// A Save Item over record 1 that the earlier program was making when it died left a
// journal beside each file: the opener puts both back.
TEST(Companion, TheJournalsOfTheEarlierProgramAreStillRolledBack) {
    TempDir dir;
    std::string name = dir.File("db.rdx");
    WriteIdentifiedDatabase(name, 3);
    std::string database = testing_support::ReadBytes(name),
                companion = testing_support::ReadBytes(CompanionOf(name));
    testing_support::WriteBytes(
        name + "-journal", JournalOfOneFile(kReferenceRecordSize, database.size(), kReferenceRecordSize,
                                            database.substr(kReferenceRecordSize, kReferenceRecordSize)));
    testing_support::WriteBytes(
        CompanionOf(name) + "-journal",
        JournalOfOneFile(kIdentifierRecordSize, companion.size(), kIdentifierRecordSize,
                         companion.substr(kIdentifierRecordSize, kIdentifierRecordSize)));
    // What the change had written when it died: the new record, and the entry for it.
    ReferenceRecord edited = Tagged("1");
    SetField(edited.Title, "edited");
    IdentifierRecord entry = MakeIdentifierRecord(IdsOf("other"), edited);
    std::string changed = database, changedCompanion = companion;
    changed.replace(kReferenceRecordSize, kReferenceRecordSize, reinterpret_cast<const char*>(&edited),
                    kReferenceRecordSize);
    changedCompanion.replace(kIdentifierRecordSize, kIdentifierRecordSize,
                             reinterpret_cast<const char*>(&entry), kIdentifierRecordSize);
    testing_support::WriteBytes(name, changed + std::string(100, 'x'));
    testing_support::WriteBytes(CompanionOf(name), changedCompanion);

    EXPECT_EQ(IdsIn(name), (std::vector<Identifiers>{IdsOf("0"), IdsOf("1"), IdsOf("2")}));
    EXPECT_EQ(testing_support::ReadBytes(name), database);
    EXPECT_EQ(testing_support::ReadBytes(CompanionOf(name)), companion);
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"db.rdx", "db.rdx-ids"}));
}

// A removal inside a change of several writes is part of it: undone with the rest when the
// change does not commit, whichever files the database has.
TEST(Companion, ARemovalInsideAChangeIsUndoneWithIt) {
    for (bool withCompanion : {true, false}) {
        SCOPED_TRACE(withCompanion ? "with a companion" : "without one");
        TempDir dir;
        std::string name = dir.File("db.rdx");
        MakeDatabase(name, withCompanion);
        const std::string records = testing_support::ReadBytes(name);
        const std::vector<Identifiers> ids = IdsIn(name);
        {
            auto db = OpenDatabase(name);
            auto change = db->BeginChange();
            db->WriteWithIdentifiers(0, Tagged("merged"), IdsOf("b"));
            db->Remove(1);
            EXPECT_EQ(db->RecordCount(), 2);
        }
        EXPECT_EQ(testing_support::ReadBytes(name), records);
        EXPECT_EQ(IdsIn(name), ids);
        EXPECT_EQ(FilesIn(dir.Path()), withCompanion ? (std::vector<std::string>{"db.rdx", "db.rdx-ids"})
                                                     : std::vector<std::string>{"db.rdx"});
        {
            auto db = OpenDatabase(name);
            auto change = db->BeginChange();
            db->WriteWithIdentifiers(0, Tagged("merged"), IdsOf("b"));
            db->Remove(1);
            change->Commit();
        }
        EXPECT_EQ(testing_support::AuthorsOf(name), (std::vector<std::string>{"merged", "c"}));
        EXPECT_EQ(IdsIn(name),
                  (std::vector<Identifiers>{IdsOf("b"), withCompanion ? IdsOf("c") : Identifiers{}}));
        EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"db.rdx", "db.rdx-ids"}));
    }
}
