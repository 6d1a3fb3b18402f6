// The NLM import of a large current-format download into a new database.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "MedlineGenerator.h"
#include "core/EditingState.h"
#include "formats/FormatTable.h"

namespace {

class NoQuestions : public formats::ImportHost {
public:
    // Answers at once with nullopt, so no dialog or person adds to the measured time.
    std::optional<std::string> DatabaseName() override { return std::nullopt; }
};

void BM_ImportCurrentMedline(benchmark::State& bench) {
    std::ostringstream text;
    bench_import::WriteMedlineDownload(text, static_cast<int>(bench.range(0)));
    const std::string download = text.str();
    // mkstemp writes the chosen name over the X's in place, so this has to be a writable array.
    // The descriptor is closed at once because the loop reaches the file by name.
    char name[] = "/tmp/refdex-bench-XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    NoQuestions host;
    long stored = 0;
    // The timer is not paused here, so creating the file and opening the database count in the
    // result along with the import.
    for (auto _ : bench) {
        core::EditingState state;
        record::RecordFile file = record::MakeReferenceFile();
        file.Create(name);
        file.Close();
        state.database = record::OpenDatabase(name);
        formats::MemorySource source(download);
        stored = formats::ImportDownload(formats::kNlmReader, source, state.database, host).stored;
    }
    unlink(name);
    bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) *
                            static_cast<std::int64_t>(download.size()));
    // The count comes from the last pass and is not a sum over passes.
    bench.counters["records"] = static_cast<double>(stored);
}
BENCHMARK(BM_ImportCurrentMedline)->Arg(1000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
