// Find's pass over a database of the most records a database may hold.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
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
        database_ = record::OpenDatabase(path_.string());
    }
    ~LargeDatabaseFile() {
        database_.reset();
        std::filesystem::remove(path_);
    }
    const record::ReferenceDatabase& Database() const { return *database_; }

private:
    std::filesystem::path path_;
    std::unique_ptr<record::ReferenceDatabase> database_;
};

const record::ReferenceDatabase& LargeDatabase() {
    static const LargeDatabaseFile file;
    return file.Database();
}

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

}  // namespace

BENCHMARK(BM_FullScanAbsentTerm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScanAbsentTermCaseSensitive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SevenTermsEveryHit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
