#include "FaultSweep.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>

#include "FileFaults.h"
#include "TestFiles.h"
#include "record/IoError.h"
#include "record/RecordFile.h"

namespace testing_support {
namespace {

using record::FileCall;

// Every kind of failure the sweep injects, by name for the failure messages.
const std::vector<std::pair<std::string, Fault>> kFaults = {
    {"write", {FileCall::Write, 0, EIO}},
    {"pwrite", {FileCall::Pwrite, 0, EIO}},
    {"full pwrite", {FileCall::Pwrite, 0, ENOSPC}},
    {"fsync", {FileCall::Fsync, 0, EIO}},
    {"rename", {FileCall::Rename, 0, EIO}},
    {"link", {FileCall::Link, 0, EIO}},
    {"ftruncate", {FileCall::Ftruncate, 0, EIO}},
    {"close", {FileCall::Close, 0, EIO}},
    {"create", {FileCall::Create, 0, EIO}},
    {"short pwrite", {FileCall::Pwrite, 0, ENOSPC, true}},
    {"short write", {FileCall::Write, 0, ENOSPC, true}},
};
constexpr int kMostCalls = 5000;

// The bytes of each file, nothing where there is no file: a run that fails must not
// leave an empty file where there was none.
using Contents = std::map<std::string, std::optional<std::string>>;

std::optional<std::string> BytesIfAny(const std::string& name) {
    if (!std::filesystem::exists(name)) return std::nullopt;
    return ReadBytes(name);
}

std::string Shown(const std::optional<std::string>& bytes) {
    return bytes ? std::to_string(bytes->size()) + " bytes" : "no file";
}

// The files as an opener finds them: a journal beside one is rolled back first, and a
// journal beside one file may roll back another too.
Contents Reopened(const SweepCase& sweep) {
    for (const auto& file : sweep.files) {
        record::RecordFile opened(file.recordSize);
        opened.Open(file.name, record::Access::ReadOnly);
        opened.Close();
    }
    Contents contents;
    for (const auto& file : sweep.files) contents[file.name] = BytesIfAny(file.name);
    return contents;
}

std::set<std::string> Names(const std::filesystem::path& folder) {
    auto names = FilesIn(folder);
    return {names.begin(), names.end()};
}

}  // namespace

void SweepFaults(const std::filesystem::path& folder, const SweepCase& sweep) {
    sweep.prepare();
    Contents before = Reopened(sweep);
    std::set<std::string> allowed = Names(folder);
    sweep.run();
    sweep.release();
    Contents after = Reopened(sweep);
    for (const auto& name : Names(folder)) allowed.insert(name);
    ASSERT_NE(before, after) << sweep.name << ": the command changed nothing";

    for (const auto& [faultName, faultKind] : kFaults) {
        for (int n = 1; n <= kMostCalls; ++n) {
            sweep.prepare();
            bool failed = false;
            bool happened = false;
            {
                Fault fault = faultKind;
                fault.n = n;
                FailingCall failing(fault);
                try {
                    sweep.run();
                } catch (const record::IoError&) {
                    failed = true;
                }
                happened = failing.Happened();
            }
            sweep.release();
            std::string where = sweep.name + ", " + faultName + " " + std::to_string(n);
            Contents found = Reopened(sweep);
            for (const auto& file : sweep.files) {
                const auto& now = found[file.name];
                EXPECT_TRUE(now == before[file.name] || now == after[file.name])
                    << where << ": " << file.name << " holds neither its old nor its new records ("
                    << Shown(now) << "; before " << Shown(before[file.name]) << ", after "
                    << Shown(after[file.name]) << ")";
                if (!failed) {
                    EXPECT_EQ(now, after[file.name]) << where << ": a run without error";
                }
            }
            if (sweep.together) {
                EXPECT_TRUE(found == before || found == after)
                    << where << ": the files hold old records beside new ones";
            }
            // Every change was synced before its file is closed: a close that fails then
            // loses nothing, and the command has succeeded.
            if (faultKind.call == FileCall::Close) {
                EXPECT_FALSE(failed) << where << ": a failed close failed the command";
            }
            for (const auto& name : Names(folder))
                EXPECT_TRUE(allowed.count(name)) << where << ": " << name << " was left behind";
            if (::testing::Test::HasFailure()) return;
            if (!happened) break;
        }
    }
}

}  // namespace testing_support
