// What keeps record files sound: replacements that keep what the file was, the
// rollback journal after a crash, the lock between copies, files opened for reading only.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

#include "FileFaults.h"
#include "Killing.h"
#include "TestFiles.h"
#include "record/FileSafety.h"
#include "record/IoError.h"
#include "record/RecordFile.h"
#include "record/ReferenceDatabase.h"

using namespace record;
using testing_support::AuthorsOf;
using testing_support::FailingCall;
using testing_support::FilesIn;
using testing_support::ReadBytes;
using testing_support::Tagged;
using testing_support::TempDir;
using testing_support::WaitFor;
using testing_support::WriteDatabase;
namespace fs = std::filesystem;

namespace {

std::vector<ReferenceRecord> TaggedRecords(int count) {
    std::vector<ReferenceRecord> records;
    for (int i = 0; i < count; ++i) records.push_back(Tagged(std::to_string(i)));
    return records;
}

std::vector<std::string> Tags(int from, int to) {
    std::vector<std::string> tags;
    for (int i = from; i < to; ++i) tags.push_back(std::to_string(i));
    return tags;
}

void Replace(const std::string& target, const std::string& tag) {
    RecordFile file = MakeReferenceFile();
    file.CreateReplacing(target);
    ReferenceRecord record = Tagged(tag);
    file.Write(0, &record);
    file.CommitReplace();
}

mode_t ModeOf(const std::string& name) {
    struct stat info {};
    ::stat(name.c_str(), &info);
    return info.st_mode & 07777;
}

// Runs `work` in a child process that ends without any cleanup, as a crash does. A
// throw ends the child with status 1 rather than running the tests on in it.
pid_t InChild(const std::function<void()>& work) {
    pid_t child = ::fork();
    if (child == 0) {
        try {
            work();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "child %d: %s\n", ::getpid(), error.what());
            ::_exit(1);
        }
        ::_exit(0);
    }
    return child;
}

}  // namespace

// The file systems that make files without a name (O_TMPFILE) get the replacement
// written into one; elsewhere, as where `named` makes the system refuse them, it is
// written into a named temporary file. Both keep every promise of a replacement.
class Replacements : public ::testing::TestWithParam<bool> {
protected:
    // With `named`, fails the next making of a file without a name while `refusal` lives.
    void NamedOnly(std::optional<FailingCall>& refusal) const {
        if (GetParam()) refusal.emplace(testing_support::Fault{FileCall::Create, 1, EOPNOTSUPP});
    }
};

TEST_P(Replacements, KeepTheModeAndReplaceTheFileALinkNames) {
    TempDir dir;
    std::string target = dir.File("private.rdx");
    WriteDatabase(target, {Tagged("old")});
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    {
        std::optional<FailingCall> named;
        NamedOnly(named);
        Replace(target, "new");
    }
    EXPECT_EQ(AuthorsOf(target), std::vector<std::string>{"new"});
    EXPECT_EQ(ModeOf(target), 0600u);

    std::string linked = dir.File("linked.rdx");
    WriteDatabase(linked, {Tagged("old")});
    fs::create_symlink("linked.rdx", dir.File("link.rdx"));
    {
        std::optional<FailingCall> named;
        NamedOnly(named);
        Replace(dir.File("link.rdx"), "new");
    }
    EXPECT_TRUE(fs::is_symlink(dir.File("link.rdx")));
    EXPECT_EQ(AuthorsOf(linked), std::vector<std::string>{"new"});
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"link.rdx", "linked.rdx", "private.rdx"}));
}

// A writer that dies before its commit, replacing a file or making a new one: a file
// without a name goes with it; a named temporary file stays until the next writer
// finds it held by nobody and removes it.
TEST_P(Replacements, LeaveNoTemporaryFileOnceTheWriterHasDied) {
    for (bool existing : {true, false}) {
        TempDir dir;
        std::string target = dir.File("refs.rdx");
        if (existing) WriteDatabase(target, {Tagged("old")});
        EXPECT_EQ(WaitFor(InChild([&] {
                      std::optional<FailingCall> named;
                      NamedOnly(named);
                      RecordFile file = MakeReferenceFile();
                      file.CreateReplacing(target);
                      ReferenceRecord record = Tagged("new");
                      file.Write(0, &record);
                      ::_exit(0);
                  })),
                  0);
        std::vector<std::string> left = FilesIn(dir.Path());
        std::vector<std::string> expected;
        if (existing) expected.push_back("refs.rdx");
        if (GetParam()) {
            EXPECT_EQ(left.size(), expected.size() + 1) << existing;
        } else {
            EXPECT_EQ(left, expected) << existing;
        }
        Replace(target, "next");
        EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"refs.rdx"}) << existing;
    }
}

INSTANTIATE_TEST_SUITE_P(UnnamedAndNamed, Replacements, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& named) {
                             return named.param ? "Named" : "Unnamed";
                         });

TEST(Replacement, AFolderThatTakesNoNewFileGetsTheTargetWrittenDirectly) {
    TempDir dir;
    std::string target = dir.File("refs.rdx");
    WriteDatabase(target, {Tagged("old"), Tagged("old 2")});
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    {
        FailingCall noNewFiles({FileCall::Create, 1, EACCES});
        Replace(target, "new");
        EXPECT_TRUE(noNewFiles.Happened());
    }
    EXPECT_EQ(AuthorsOf(target), std::vector<std::string>{"new"});
    EXPECT_EQ(ModeOf(target), 0600u);
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"refs.rdx"});
}

TEST(Replacement, AFileTheUserMayOnlyReadIsRefusedByName) {
    TempDir dir;
    std::string target = dir.File("shared.rdx");
    WriteDatabase(target, {Tagged("old")});
    FailingCall readOnly({FileCall::OpenToWrite, 1, EACCES});
    try {
        Replace(target, "new");
        FAIL() << "the replacement was not refused";
    } catch (const WriteRefused& refusal) {
        EXPECT_EQ(std::string(refusal.what()), target + " may only be read: nothing was written to it.");
    }
    EXPECT_EQ(AuthorsOf(target), std::vector<std::string>{"old"});
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"shared.rdx"});
}

// A new file is written under another name and takes its own at the commit; a change
// in it that does not commit takes its records out again; a file another copy made under
// the name meanwhile keeps its records, and the new ones come after them.
TEST(Replacement, ANewFileTakesItsNameAtTheCommitAndKeepsWhatAnotherCopyMadeMeanwhile) {
    for (bool madeMeanwhile : {false, true}) {
        TempDir dir;
        std::string target = dir.File("new.rdx");
        RecordFile file = MakeReferenceFile();
        file.CreateReplacing(target);
        for (const char* tag : {"new 1", "new 2"}) {
            ReferenceRecord record = Tagged(tag);
            file.Append(&record);
        }
        {
            RecordFile::Change undone(file);
            ReferenceRecord record = Tagged("undone");
            file.Append(&record);
        }
        EXPECT_FALSE(fs::exists(target));
        if (madeMeanwhile) WriteDatabase(target, {Tagged("other")});
        file.CommitAsNew();
        std::vector<std::string> expected{"new 1", "new 2"};
        if (madeMeanwhile) expected.insert(expected.begin(), "other");
        EXPECT_EQ(AuthorsOf(target), expected) << madeMeanwhile;
        EXPECT_EQ(file.Count(), static_cast<long>(expected.size()));
        EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"new.rdx"});
    }
}

// A long run of appends takes disk room ahead of its writes; none of it may stay taken
// once the change is done, be the file new or one the change appended to.
TEST(Replacement, TheRoomTakenAheadOfALongAppendIsGivenBackByTheCommit) {
    TempDir dir;
    std::vector<ReferenceRecord> records = TaggedRecords(700);  // 3 MB
    auto allocated = [](const std::string& name) {
        struct stat info {};
        ::stat(name.c_str(), &info);
        return static_cast<off_t>(info.st_blocks) * 512 - info.st_size;
    };
    RecordFile made = MakeReferenceFile();
    made.CreateReplacing(dir.File("new.rdx"));
    made.AppendBlock(static_cast<long>(records.size()), records.data());
    made.CommitAsNew();
    EXPECT_LT(allocated(dir.File("new.rdx")), 64 * 1024);

    WriteDatabase(dir.File("old.rdx"), {Tagged("first")});
    RecordFile old = MakeReferenceFile();
    ASSERT_TRUE(old.Open(dir.File("old.rdx")));
    {
        RecordFile::Change change(old);
        for (int block = 0; block < 3; ++block)
            old.AppendBlock(static_cast<long>(records.size()), records.data());
        change.Commit();
    }
    EXPECT_EQ(old.Count(), 2101);
    EXPECT_LT(allocated(dir.File("old.rdx")), 64 * 1024);
}

// A folder the user may not write takes no journal: a change in place is then refused,
// never made without one, and a file is not made there. The user is told which folder.
TEST(ReadOnlyFolder, NoChangeIsMadeWithoutItsJournalAndNoFileIsMade) {
    const testing_support::Fault noNewFiles{FileCall::Create, 1, EACCES, false, true};
    const struct {
        const char* name;
        std::function<void(RecordFile&)> change;
    } changes[] = {
        {"append",
         [](RecordFile& file) {
             ReferenceRecord r = Tagged("new");
             file.Append(&r);
         }},
        {"write",
         [](RecordFile& file) {
             ReferenceRecord r = Tagged("new");
             file.Write(0, &r);
         }},
        {"truncate", [](RecordFile& file) { file.Truncate(1); }},
        {"remove", [](RecordFile& file) { file.Remove(0); }},
    };
    for (const auto& c : changes) {
        TempDir dir;
        std::string name = dir.File("refs.rdx");
        WriteDatabase(name, {Tagged("a"), Tagged("b")});
        std::string before = ReadBytes(name);
        RecordFile file = MakeReferenceFile();
        ASSERT_TRUE(file.Open(name));
        FailingCall failing(noNewFiles);
        try {
            c.change(file);
            ADD_FAILURE() << c.name << " was not refused";
        } catch (const WriteRefused& refusal) {
            EXPECT_EQ(
                std::string(refusal.what()),
                name + " was not changed: its folder " + dir.Path().string() +
                    " takes no new file, so the journal that keeps a change whole through a crash cannot "
                    "be made beside it. Nothing was written; a copy of the file in a folder you may write "
                    "to can be changed.")
                << c.name;
        }
        EXPECT_EQ(ReadBytes(name), before) << c.name;
        EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"refs.rdx"}) << c.name;
    }

    const struct {
        const char* name;
        std::function<void(RecordFile&, const std::string&)> make;
    } makings[] = {
        {"begin replacing",
         [](RecordFile& file, const std::string& name) {
             file.BeginReplacing(name);
             file.Finish();
         }},
        {"create", [](RecordFile& file, const std::string& name) { file.Create(name); }},
        {"open or begin",
         [](RecordFile& file, const std::string& name) {
             file.OpenOrBegin(name);
             file.Finish();
         }},
    };
    for (const auto& m : makings) {
        TempDir dir;
        RecordFile file = MakeReferenceFile();
        FailingCall failing(noNewFiles);
        try {
            m.make(file, dir.File("new.rdx"));
            ADD_FAILURE() << m.name << " was not refused";
        } catch (const WriteRefused& refusal) {
            EXPECT_EQ(std::string(refusal.what()), dir.File("new.rdx") + " cannot be made: its folder " +
                                                       dir.Path().string() +
                                                       " takes no new file. Nothing was written.")
                << m.name;
        }
        EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{}) << m.name;
    }
}

TEST(ReadOnlyFile, ADatabaseTheUserMayOnlyReadOpensForReadingAndRefusesWrites) {
    TempDir dir;
    std::string name = dir.File("shared.rdx");
    WriteDatabase(name, {Tagged("a")});
    std::unique_ptr<ReferenceDatabase> db;
    {
        FailingCall readOnly({FileCall::OpenToWrite, 1, EACCES});
        db = OpenDatabase(name);
    }
    ASSERT_TRUE(db);
    EXPECT_EQ(db->ReadRecord(0).Authors, std::string("a"));
    EXPECT_EQ(db->ReadOnlyReason(),
              name + " may only be read: it is open for reading only, and nothing is written to it.");
    EXPECT_THROW(db->AppendRecord(Tagged("b")), WriteRefused);
    EXPECT_EQ(AuthorsOf(name), std::vector<std::string>{"a"});
}

// A process that dies in the middle of a change leaves its journal; whoever opens the
// file next restores the old records and removes it.
TEST(Journal, AChangeCutShortByACrashIsRolledBackByTheNextOpener) {
    struct Case {
        const char* name;
        std::function<void(RecordFile&)> change;
    };
    const Case cases[] = {
        {"overwrite and append",
         [](RecordFile& file) {
             ReferenceRecord record = Tagged("new");
             file.Write(1, &record);
             file.Append(&record);
         }},
        // An import's first block stands alone in the file for a moment: it goes too.
        {"the first append of several",
         [](RecordFile& file) {
             ReferenceRecord record = Tagged("new");
             file.Append(&record);
         }},
        {"truncate", [](RecordFile& file) { file.Truncate(1); }},
        {"truncate, then write where the cut records were",
         [](RecordFile& file) {
             file.Truncate(1);
             ReferenceRecord record = Tagged("new");
             file.Write(1, &record);
         }},
        {"overwrite twice",
         [](RecordFile& file) {
             ReferenceRecord first = Tagged("first"), second = Tagged("second");
             file.Write(2, &first);
             file.Write(2, &second);
         }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::string name = dir.File("db.rdx");
        WriteDatabase(name, TaggedRecords(3));
        std::string before = ReadBytes(name);
        // The child must make every write of its change before it dies.
        int status = WaitFor(InChild([&] {
            RecordFile file = MakeReferenceFile();
            file.Open(name);
            RecordFile::Change change(file);
            c.change(file);
            ::_exit(0);  // no commit, no rollback: a crash
        }));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;
        EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"db.rdx", "db.rdx-journal"})) << c.name;
        RecordFile file = MakeReferenceFile();
        ASSERT_TRUE(file.Open(name, Access::ReadOnly));
        EXPECT_EQ(ReadBytes(name), before) << c.name;
        EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"db.rdx"}) << c.name;
    }
}

// An append of one record writes its journal unsynced and syncs the file once. A child dies
// at a chosen call (before the record's write, or after it and before the sync); then
// what a power cut may leave on the disk is made of what it left, and the next opener
// must find the old records, or the old ones and the whole new record.
TEST(Journal, AnAppendOfOneRecordCutShortByACrashOrAPowerCutIsWholeOrGone) {
    constexpr auto kRecord = static_cast<std::uintmax_t>(kReferenceRecordSize);
    const std::uintmax_t oldSize = 3 * kRecord;
    auto cutFile = [=](const std::string& name, const std::string&) {
        fs::resize_file(name, oldSize + 1000);
    };
    auto emptyJournal = [](const std::string&, const std::string& journal) { fs::resize_file(journal, 0); };
    auto halfJournal = [](const std::string&, const std::string& journal) { fs::resize_file(journal, 20); };
    const std::vector<std::string> old = Tags(0, 3), appended = {"0", "1", "2", "new"};
    const struct {
        const char* name;
        FileCall diesAt;
        std::function<void(const std::string& file, const std::string& journal)> powerCut;
        std::vector<std::string> found;
    } cases[] = {
        {"died before the write", FileCall::Pwrite, {}, old},
        {"died after the write", FileCall::Fsync, {}, appended},
        {"the file ends inside the record", FileCall::Fsync, cutFile, old},
        {"the record whole, the journal empty", FileCall::Fsync, emptyJournal, appended},
        {"the file ends inside the record, the journal empty", FileCall::Fsync,
         [&](const std::string& file, const std::string& journal) {
             cutFile(file, journal);
             emptyJournal(file, journal);
         },
         old},
        {"the file ends inside the record, the journal cut short", FileCall::Fsync,
         [&](const std::string& file, const std::string& journal) {
             cutFile(file, journal);
             halfJournal(file, journal);
         },
         old},
        {"the record's bytes are not those the journal names", FileCall::Fsync,
         [=](const std::string& file, const std::string&) {
             std::string bytes = ReadBytes(file);
             bytes[oldSize + 10] ^= 1;
             testing_support::WriteBytes(file, bytes);
         },
         old},
        // The record was synced and its journal removed, but the removal did not reach the
        // disk: the journal comes back after later appends, which stay with it.
        {"the journal comes back after a later append",
         FileCall::Fsync,
         [](const std::string& file, const std::string& journal) {
             std::string kept = ReadBytes(journal);
             OpenDatabase(file)->AppendRecord(Tagged("later"));
             testing_support::WriteBytes(journal, kept);
         },
         {"0", "1", "2", "new", "later"}},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::string name = dir.File("db.rdx"), journal = safety::JournalOf(name);
        WriteDatabase(name, TaggedRecords(3));
        WaitFor(InChild([&] {
            auto db = OpenDatabase(name);
            FileCall diesAt = c.diesAt;
            SetFileCallHook([diesAt](FileCall call) {
                if (call == diesAt) ::_exit(0);
                return CallOutcome{};
            });
            db->AppendRecord(Tagged("new"));
        }));
        ASSERT_TRUE(fs::exists(journal)) << c.name;
        if (c.powerCut) c.powerCut(name, journal);
        ASSERT_TRUE(OpenDatabase(name)) << c.name;
        EXPECT_EQ(AuthorsOf(name), c.found) << c.name;
        EXPECT_EQ(fs::file_size(name), c.found.size() * kRecord) << c.name;
        EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"db.rdx"}) << c.name;
    }
}

// A change begun as one append of one record is made with that journal only: any other
// write in it is a fault of the program, refused before it touches the file.
TEST(Journal, AChangeOfOneAppendRefusesAnyOtherWrite) {
    ReferenceRecord records[2] = {Tagged("x"), Tagged("y")};
    const struct {
        const char* name;
        std::function<void(RecordFile&)> writes;
    } cases[] = {
        {"a second append",
         [&](RecordFile& file) {
             file.Append(&records[0]);
             file.Append(&records[1]);
         }},
        {"an append of two", [&](RecordFile& file) { file.AppendBlock(2, records); }},
        {"an overwrite", [&](RecordFile& file) { file.Write(0, &records[0]); }},
        {"an overwrite after the append",
         [&](RecordFile& file) {
             file.Append(&records[0]);
             file.Write(0, &records[1]);
         }},
        {"a truncate", [](RecordFile& file) { file.Truncate(1); }},
        {"a removal", [](RecordFile& file) { file.Remove(0); }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        std::string name = dir.File("db.rdx");
        WriteDatabase(name, TaggedRecords(2));
        std::string before = ReadBytes(name);
        RecordFile file = MakeReferenceFile();
        ASSERT_TRUE(file.Open(name));
        {
            RecordFile::Change change(file, RecordFile::ChangeKind::OneAppend);
            EXPECT_THROW(c.writes(file), std::logic_error) << c.name;
        }
        EXPECT_EQ(ReadBytes(name), before) << c.name;
        EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"db.rdx"}) << c.name;
    }
}

TEST(Journal, AJournalCutShortBeforeTheChangeBeganIsOnlyRemoved) {
    TempDir dir;
    std::string name = dir.File("db.rdx");
    WriteDatabase(name, TaggedRecords(2));
    std::string before = ReadBytes(name);
    testing_support::WriteBytes(safety::JournalOf(name), std::string("RDXJRNL1\x11\x11", 10));
    ASSERT_TRUE(OpenDatabase(name));
    EXPECT_EQ(ReadBytes(name), before);
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"db.rdx"});
}

TEST(Lock, ACopyThatWaitsTooLongIsToldSoAndWritesNothing) {
    TempDir dir;
    std::string name = dir.File("db.rdx");
    WriteDatabase(name, TaggedRecords(1));
    int holder = ::open(name.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    auto db = OpenDatabase(name);
    try {
        db->AppendRecord(Tagged("late"));
        FAIL() << "the write did not wait for the lock";
    } catch (const WriteRefused& refusal) {
        EXPECT_NE(std::string(refusal.what()).find(name + " is being changed by another copy of the program"),
                  std::string::npos);
    }
    ::close(holder);
    EXPECT_EQ(AuthorsOf(name), Tags(0, 1));
}

// A reader that reads a file more than once holds it: no other copy takes the file for a
// change until the hold ends, and other readers still may read.
TEST(Lock, AHeldFileIsChangedByNoOtherCopyUntilTheHoldEnds) {
    TempDir dir;
    std::string name = dir.File("db.rdx");
    WriteDatabase(name, TaggedRecords(1));
    RecordFile file = MakeReferenceFile();
    ASSERT_TRUE(file.Open(name, Access::ReadOnly));
    int other = ::open(name.c_str(), O_RDONLY);
    {
        RecordFile::ReadHold held(file);
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(errno, EWOULDBLOCK);
        EXPECT_EQ(::flock(other, LOCK_SH | LOCK_NB), 0);
        ::flock(other, LOCK_UN);
    }
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
}

// Each append finds its place under the lock, so two copies never take one number.
TEST(Lock, TwoCopiesAppendingAtOnceKeepEveryRecord) {
    TempDir dir;
    std::string name = dir.File("db.rdx");
    WriteDatabase(name, {});
    auto appendMany = [&](const std::string& prefix) {
        return InChild([=] {
            for (int i = 0; i < 200; ++i) {
                // A refused append wrote nothing: the copy tries again, as its user would
                // once the other is done. A slow disk can keep the other copy's appends
                // going past the 5 seconds a copy waits.
                for (int tries = 1;; ++tries) {
                    try {
                        OpenDatabase(name)->AppendRecord(Tagged(prefix + std::to_string(i)));
                        break;
                    } catch (const WriteRefused&) {
                        if (tries == 20) throw;
                    }
                }
                // The waiting copy polls the lock: one that took it back at once would
                // keep the other waiting until all its appends were done, and the two
                // would hardly append at once.
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    };
    pid_t first = appendMany("a"), second = appendMany("b");
    EXPECT_EQ(WaitFor(first), 0);
    EXPECT_EQ(WaitFor(second), 0);
    auto authors = AuthorsOf(name);
    EXPECT_EQ(authors.size(), 400u);
    EXPECT_EQ(std::set<std::string>(authors.begin(), authors.end()).size(), 400u);
}

// kill -9 at random moments of a Delete on a large database: the file then holds every
// record or every record but the deleted one, and reopening leaves nothing beside it.
TEST(Kill, ADeleteKilledAtAnyMomentLeavesTheOldOrTheNewRecords) {
    TempDir dir;
    std::string name = dir.File("db.rdx");
    constexpr int kRecords = 3000;
    std::vector<std::string> old = Tags(0, kRecords), deleted = old;
    deleted.erase(deleted.begin() + 1);
    auto startDelete = [&] {
        WriteDatabase(name, TaggedRecords(kRecords));
        return InChild([&] {
            auto db = OpenDatabase(name);
            db->Remove(1);
        });
    };
    int cut = testing_support::KillAtRandomMoments(startDelete, 20, [&](int round) {
        ASSERT_TRUE(OpenDatabase(name));
        auto authors = AuthorsOf(name);
        EXPECT_TRUE(authors == old || authors == deleted) << "round " << round << ": " << authors.size();
        EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"db.rdx"}) << "round " << round;
    });
    EXPECT_EQ(cut, 20);
}

// kill -9 at random moments of a run of appends of one record each, every one a change
// of its own: the file then holds the records appended before, each one whole, and
// reopening leaves nothing beside it.
TEST(Kill, AppendsOfOneRecordKilledAtAnyMomentLeaveEveryRecordBeforeWhole) {
    TempDir dir;
    std::string name = dir.File("db.rdx");
    constexpr int kAppends = 40;
    auto startAppends = [&] {
        WriteDatabase(name, {});
        return InChild([&] {
            auto db = OpenDatabase(name);
            for (int i = 0; i < kAppends; ++i) db->AppendRecord(Tagged(std::to_string(i)));
        });
    };
    int cut = testing_support::KillAtRandomMoments(startAppends, 20, [&](int round) {
        ASSERT_TRUE(OpenDatabase(name));
        EXPECT_EQ(fs::file_size(name) % kReferenceRecordSize, 0u) << "round " << round;
        auto authors = AuthorsOf(name);
        EXPECT_EQ(authors, Tags(0, static_cast<int>(authors.size()))) << "round " << round;
        EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"db.rdx"}) << "round " << round;
    });
    EXPECT_EQ(cut, 20);
}
