// Find's pass over a database of the most records a database may hold.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "SyntheticDatabase.h"
#include "record/ReferenceDatabase.h"
#include "search/DatabaseSearch.h"

namespace {

// Written once per run into the temporary folder and removed at exit.
class LargeDatabaseFile {
public:
    LargeDatabaseFile() : path_(std::filesystem::temp_directory_path() / "refdex-search-bench.rdx") {
        bench_data::WriteSyntheticDatabase(path_.string(), record::kMaxRecords);
        database_.emplace(std::move(*record::ReferenceDatabase::Open(path_.string())));
    }
    ~LargeDatabaseFile() {
        database_.reset();
        std::filesystem::remove(path_);
    }
    const record::RecordFile& File() const { return database_->File(); }

private:
    std::filesystem::path path_;
    std::optional<record::ReferenceDatabase> database_;
};

const record::RecordFile& LargeDatabase() {
    static const LargeDatabaseFile file;
    return file.File();
}

void Scan(benchmark::State& state, const char* expression, search::SearchOptions options) {
    const record::RecordFile& file = LargeDatabase();
    long hits = 0;
    for (auto _ : state) {
        search::DatabaseSearch search(file, expression, options);
        hits = 0;
        for (auto hit = search.FindFrom(0).hit; hit; hit = search.FindFrom(*hit + 1).hit) ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.SetBytesProcessed(state.iterations() * file.Count() * static_cast<long>(file.RecordSize()));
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

}  // namespace

BENCHMARK(BM_FullScanAbsentTerm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScanAbsentTermCaseSensitive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SevenTermsEveryHit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
