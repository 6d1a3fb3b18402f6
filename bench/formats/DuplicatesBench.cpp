// The duplicate check of an import and Find Duplicates: the check of a 30,000-reference
// download against a full database of 32,767 (the index of the database, then a look-up of
// each incoming reference) beside the import of the same download alone
// (BM_ImportCurrentMedline/30000 of bench_import), and the pairs of a full database, alone
// and with the lines the Find Duplicates window shows.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "MedlineGenerator.h"
#include "core/DuplicatesDialog.h"
#include "core/ReferenceIndex.h"
#include "formats/FormatTable.h"

namespace {

class KeepsEverything : public formats::ImportHost {
public:
    std::optional<std::string> DatabaseName() override { return std::nullopt; }
    bool KeepsDuplicates() const override { return true; }
};

// A database of `records` generated MEDLINE references (with their PMIDs and DOIs), made
// once per run in a temporary file.
std::unique_ptr<record::ReferenceDatabase> MedlineDatabase(const char* name, int records, unsigned seed) {
    std::ostringstream text;
    bench_import::WriteMedlineDownload(text, records, seed);
    std::unique_ptr<record::ReferenceDatabase> database =
        record::OpenDatabase(name, record::DatabaseOpening::Replace);
    KeepsEverything host;
    const std::string download = text.str();
    formats::MemorySource source(download);
    formats::ImportDownload(formats::kNlmReader, source, database, host);
    database->Finish();
    return record::OpenDatabase(name, record::DatabaseOpening::ReadOnly);
}

struct TempName {
    char name[32] = "/tmp/refdex-bench-XXXXXX";
    TempName() {
        int fd = mkstemp(name);
        if (fd < 0) std::abort();
        close(fd);
    }
    ~TempName() {
        unlink(name);
        unlink(record::CompanionOf(name).c_str());
    }
};

void BM_DuplicateCheckOfAnImport(benchmark::State& bench) {
    TempName full, incoming;
    auto database = MedlineDatabase(full.name, record::kMaxRecords, 1);
    auto download = MedlineDatabase(incoming.name, static_cast<int>(bench.range(0)), 2);
    std::vector<record::ReferenceRecord> records(static_cast<std::size_t>(download->RecordCount()));
    std::vector<record::Identifiers> ids(records.size());
    download->ReadBlock(0, download->RecordCount(), records.data());
    download->ReadIdentifiers(0, download->RecordCount(), records.data(), ids.data());
    long found = 0;
    for (auto _ : bench) {
        core::ReferenceIndex index = core::ReferenceIndex::Of(*database);
        found = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (index.Find(records[i], ids[i])) ++found;
            index.Add(database->RecordCount() + static_cast<long>(i), records[i], ids[i]);
        }
    }
    bench.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_DuplicateCheckOfAnImport)->Arg(30000)->Unit(benchmark::kMillisecond);

void BM_FindDuplicates(benchmark::State& bench) {
    TempName full;
    auto database = MedlineDatabase(full.name, record::kMaxRecords, 1);
    std::size_t pairs = 0;
    for (auto _ : bench) pairs = core::DuplicatePairs(*database).size();
    bench.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_FindDuplicates)->Unit(benchmark::kMillisecond);

// What the Find Duplicates window lists: the pairs with the lines of their references, over a
// full database of which the last `range(0)` references repeat the first ones.
void BM_FindDuplicatesListed(benchmark::State& bench) {
    TempName full;
    const int repeated = static_cast<int>(bench.range(0));
    {
        auto unique = MedlineDatabase(full.name, record::kMaxRecords - repeated, 1);
        auto database = record::OpenDatabase(full.name);
        record::AppendRecords(*unique, *database, repeated);
        database->Finish();
    }
    auto database = record::OpenDatabase(full.name, record::DatabaseOpening::ReadOnly);
    std::size_t pairs = 0;
    for (auto _ : bench) pairs = core::ListDuplicatePairs(*database).size();
    bench.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_FindDuplicatesListed)->Arg(0)->Arg(3000)->Arg(16383)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
