// The list window's lines of a database of the most records a database may hold:
// every record read, its line made, all lines sorted.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "SyntheticDatabase.h"
#include "projects/ListViewLines.h"
#include "record/ReferenceDatabase.h"

namespace {

void SortedLinesOfAFullDatabase(benchmark::State& state) {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "refdex-list-bench.rdx";
    bench_data::WriteSyntheticDatabase(path.string(), record::kMaxRecords);
    {
        auto database = record::OpenDatabase(path.string(), record::DatabaseOpening::ReadOnly);
        for (auto _ : state) benchmark::DoNotOptimize(projects::SortedListLines(*database));
        state.SetItemsProcessed(state.iterations() * record::kMaxRecords);
    }
    std::filesystem::remove(path);
}
BENCHMARK(SortedLinesOfAFullDatabase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
