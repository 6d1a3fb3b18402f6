// Find's pass over a database of the most records a database may hold, and the search a
// word processor makes as its user types (Search on the bus: the hits' lines too).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "SyntheticDatabase.h"
#include "record/ReferenceDatabase.h"
#include "search/DatabaseSearch.h"
#include "shell/Citing.h"

namespace {

// Written once per run into the temporary folder and removed at exit.
class LargeDatabaseFile {
public:
    LargeDatabaseFile() : path_(std::filesystem::temp_directory_path() / "refdex-search-bench.rdx") {
        bench_data::WriteSyntheticDatabase(path_.string(), record::kMaxRecords);
        database_ = record::OpenDatabase(path_.string());
    }
    ~LargeDatabaseFile() {
        database_.reset();
        std::filesystem::remove(path_);
    }
    const record::ReferenceDatabase& Database() const { return *database_; }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::unique_ptr<record::ReferenceDatabase> database_;
};

const LargeDatabaseFile& LargeFile() {
    static const LargeDatabaseFile file;
    return file;
}

const record::ReferenceDatabase& LargeDatabase() { return LargeFile().Database(); }

void Scan(benchmark::State& state, const char* expression, search::SearchOptions options) {
    const record::ReferenceDatabase& database = LargeDatabase();
    long hits = 0;
    for (auto _ : state) {
        search::DatabaseSearch search(database, expression, options);
        hits = 0;
        search.FindEach(0, [&hits](long) {
            ++hits;
            return true;
        });
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.SetBytesProcessed(state.iterations() * database.RecordCount() *
                            static_cast<long>(record::kReferenceRecordSize));
}

void BM_FullScanAbsentTerm(benchmark::State& state) {
    Scan(state, bench_data::kAbsentTerm, {.CaseSensitive = false, .SearchAbstract = true});
}
void BM_FullScanAbsentTermCaseSensitive(benchmark::State& state) {
    Scan(state, bench_data::kAbsentTerm, {.CaseSensitive = true, .SearchAbstract = true});
}
void BM_SevenTermsEveryHit(benchmark::State& state) {
    Scan(state, bench_data::kSevenTerms, {.CaseSensitive = false, .SearchAbstract = true});
}

// What Insert Citation's search box sends as the user types a name: a few letters match
// many records (the answer stops at its 500 hits), a whole name fewer, a name no record
// has makes the pass read every record.
void BM_CitingSearch(benchmark::State& state, const char* typed) {
    core::EditingState editing;
    editing.database = record::OpenDatabase(LargeFile().Path().string());
    std::size_t hits = 0;
    for (auto _ : state) {
        auto reply = shell::SearchRecords(editing, typed);
        hits = reply.value.size();
        benchmark::DoNotOptimize(reply);
    }
    state.counters["hits"] = static_cast<double>(hits);
}

}  // namespace

BENCHMARK_CAPTURE(BM_CitingSearch, FirstLetters, "smi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CitingSearch, NameAndInitial, "tanaka k")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CitingSearch, NoSuchName, "zygomorphic")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScanAbsentTerm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScanAbsentTermCaseSensitive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SevenTermsEveryHit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
