// Delete Record and Save As on a full-size database.
//   core_bench                        Google Benchmark of both on a 32767-record database
//   core_bench make FILE N            writes a database of N realistic records
//   core_bench delete FILE            Delete Record of record 1 of FILE
//   core_bench saveas FILE TARGET     Save As of FILE to TARGET
// The verbs are whole-process steps for compare.sh, which times them beside cp.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "QuietPort.h"
#include "core/DatabaseCommands.h"
#include "core/EditingState.h"
#include "core/RecordOperations.h"
#include "record/RecordMoves.h"

namespace {

using bench_support::QuietPort;

record::ReferenceRecord RealisticRecord(long n) {
    record::ReferenceRecord r = record::EmptyRecord();
    record::SetField(r.Authors, "Lowry OH, Rosebrough NJ, Farr AL, Randall RJ, Author " + std::to_string(n));
    record::SetField(r.Title, "Protein measurement with the Folin phenol reagent, in a study numbered " +
                                  std::to_string(n) + " of a long series of careful measurements");
    record::SetField(r.Journal, "Journal of Biological Chemistry");
    record::SetField(r.JournalCopy, "Journal of Biological Chemistry");
    record::SetField(r.Year, std::to_string(1950 + n % 50));
    record::SetField(r.Volume, std::to_string(n % 300));
    record::SetField(r.Issue, std::to_string(n % 12 + 1));
    record::SetField(r.Pages, "265-75");
    std::string abstract;
    while (abstract.size() < 1200)
        abstract += "The method measures protein by the colour of the Folin reagent. ";
    record::SetField(r.Abstract, abstract);
    return r;
}

void MakeDatabase(const std::string& fileName, long count) {
    record::RecordFile file = record::MakeReferenceFile();
    file.Create(fileName);
    std::vector<record::ReferenceRecord> block;
    for (long n = 0; n < count; n += static_cast<long>(block.size())) {
        block.clear();
        for (long i = n; i < count && i < n + record::kRecordsPerBlock; ++i)
            block.push_back(RealisticRecord(i));
        file.WriteBlock(n, static_cast<long>(block.size()), block.data());
    }
}

core::EditingState OpenAtFirstRecord(const std::string& fileName) {
    core::EditingState state;
    state.database = record::OpenDatabase(fileName);
    if (!state.database) throw std::runtime_error("cannot open " + fileName);
    state.IsNewItem = false;
    state.CurrentRecord = 0;
    return state;
}

void DeleteFirst(const std::string& fileName) {
    QuietPort quiet;
    platform::Port port = quiet.Get();
    core::EditingState state = OpenAtFirstRecord(fileName);
    core::DeleteRecord(state, port);
}

void SaveAs(const std::string& fileName, const std::string& target) {
    QuietPort quiet;
    quiet.name = target;
    platform::Port port = quiet.Get();
    core::EditingState state = OpenAtFirstRecord(fileName);
    core::SaveAs(state, port);
}

struct BenchFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("refdex-bench-" + std::to_string(getpid()));
    BenchFolder() {
        std::filesystem::create_directories(path);
        MakeDatabase(File("full.rdx"), record::kMaxRecords);
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    std::string File(const char* name) const { return (path / name).string(); }
};

BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

void BM_DeleteFirstRecord(benchmark::State& state) {
    std::string name = Folder().File("full.rdx");
    for (auto _ : state) {
        DeleteFirst(name);
        state.PauseTiming();
        record::RecordFile file = record::MakeReferenceFile();
        file.Open(name);
        record::ReferenceRecord r = RealisticRecord(0);
        file.Write(file.Count(), &r);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * (record::kMaxRecords - 1) *
                            static_cast<std::int64_t>(record::kReferenceRecordSize));
}
BENCHMARK(BM_DeleteFirstRecord)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveAs(benchmark::State& state) {
    for (auto _ : state) SaveAs(Folder().File("full.rdx"), Folder().File("copy.rdx"));
    state.SetBytesProcessed(state.iterations() * record::kMaxRecords *
                            static_cast<std::int64_t>(record::kReferenceRecordSize));
}
BENCHMARK(BM_SaveAs)->Unit(benchmark::kMillisecond)->Iterations(5);

int Verb(const std::vector<std::string>& args) {
    if (args.size() == 3 && args[0] == "make") {
        MakeDatabase(args[1], std::stol(args[2]));
    } else if (args.size() == 2 && args[0] == "delete") {
        DeleteFirst(args[1]);
    } else if (args.size() == 3 && args[0] == "saveas") {
        SaveAs(args[1], args[2]);
    } else {
        std::fprintf(stderr, "usage: core_bench [make FILE N | delete FILE | saveas FILE TARGET]\n");
        return 2;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && argv[1][0] != '-') return Verb(std::vector<std::string>(argv + 1, argv + argc));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
