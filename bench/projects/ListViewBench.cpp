// The list window's lines of a database of the most records a database may hold:
// every record read, its line made, all lines sorted.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "SyntheticDatabase.h"
#include "core/ReferenceDatabase.h"
#include "projects/ListViewLines.h"

namespace {

void SortedLinesOfAFullDatabase(benchmark::State& state) {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "refdex-list-bench.rdx";
    bench_data::WriteSyntheticDatabase(path.string(), core::kMaxRecords);
    {
        auto database = core::ReferenceDatabase::Open(path.string(), core::Access::ReadOnly);
        for (auto _ : state) benchmark::DoNotOptimize(projects::SortedListLines(database->File()));
        state.SetItemsProcessed(state.iterations() * core::kMaxRecords);
    }
    std::filesystem::remove(path);
}
BENCHMARK(SortedLinesOfAFullDatabase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
