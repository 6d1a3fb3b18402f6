// A shared library of the most references a database may hold, on a local server: opening
// it and showing record 1, Next and Previous, Save Item, Find beside Find on the same
// records in a file, and how soon another copy learns of a change.

#include <benchmark/benchmark.h>
#include <poll.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PostgresServer.h"
#include "QuietPort.h"
#include "SyntheticDatabase.h"
#include "core/EditingState.h"
#include "postgres/LibraryStore.h"
#include "record/FixedText.h"
#include "record/ReferenceDatabase.h"
#include "search/DatabaseSearch.h"

namespace {

// The file and the library holding the same 32767 records, made once per run.
class LargeLibrary {
public:
    LargeLibrary() : file_(std::filesystem::temp_directory_path() / "refdex-postgres-bench.rdx") {
        postgres::RegisterLibraryStore();
        if (!server_.WhyNotRunning().empty()) return;
        bench_data::WriteSyntheticDatabase(file_.string(), record::kMaxRecords);
        fileDatabase_ = record::OpenDatabase(file_.string(), record::DatabaseOpening::ReadOnly);
        name_ = server_.LibraryName("bench");
        auto library = record::OpenDatabase(name_, record::DatabaseOpening::Replace);
        auto change = library->BeginChange();
        record::AppendRecords(*fileDatabase_, *library);
        change->Commit();
        library->Finish();
    }
    ~LargeLibrary() {
        fileDatabase_.reset();
        std::filesystem::remove(file_);
    }
    const std::string& WhyNot() const { return server_.WhyNotRunning(); }
    const std::string& Name() const { return name_; }
    const record::ReferenceDatabase& File() const { return *fileDatabase_; }

private:
    testing_support::PostgresServer server_;
    std::filesystem::path file_;
    std::unique_ptr<record::ReferenceDatabase> fileDatabase_;
    std::string name_;
};

const LargeLibrary* Library(benchmark::State& state) {
    static const LargeLibrary library;
    if (!library.WhyNot().empty()) {
        state.SkipWithError(library.WhyNot().c_str());
        return nullptr;
    }
    return &library;
}

// The main window's state on the library, as the program holds it.
struct Window {
    explicit Window(const std::string& name) { editing.database = record::OpenDatabase(name); }
    bench_support::QuietPort quiet;
    platform::Port port = quiet.Get();
    core::EditingState editing;
};

void BM_OpenAndShowRecordOne(benchmark::State& state) {
    const LargeLibrary* library = Library(state);
    if (!library) return;
    for (auto _ : state) {
        Window window(library->Name());
        core::ShowRecord(window.editing, window.port);
        benchmark::DoNotOptimize(window.editing.EditingRecord);
    }
}

void BM_NextAndPrevious(benchmark::State& state) {
    const LargeLibrary* library = Library(state);
    if (!library) return;
    Window window(library->Name());
    window.editing.CurrentRecord = 16000;
    long step = 1;
    for (auto _ : state) {
        window.editing.CurrentRecord += step;
        step = -step;
        core::ShowRecord(window.editing, window.port);
    }
}

void BM_SaveItem(benchmark::State& state) {
    const LargeLibrary* library = Library(state);
    if (!library) return;
    Window window(library->Name());
    window.editing.CurrentRecord = 20000;
    core::ShowRecord(window.editing, window.port);
    int round = 0;
    for (auto _ : state) {
        record::SetField(window.editing.EditingRecord.Pages, std::to_string(++round % 1000));
        core::StoreEditingRecord(window.editing);
    }
}

// Every hit of `expression`, the abstracts searched too.
void Find(benchmark::State& state, const record::ReferenceDatabase& database, const char* expression) {
    for (auto _ : state) {
        search::DatabaseSearch search(database, expression, {.CaseSensitive = false, .SearchAbstract = true});
        long hits = 0;
        search.FindEach(0, [&hits](long) {
            ++hits;
            return true;
        });
        benchmark::DoNotOptimize(hits);
    }
}

// Every hit in the file, and in the library of the same records.
void FindInTheFile(benchmark::State& state, const char* expression) {
    if (const LargeLibrary* library = Library(state)) Find(state, library->File(), expression);
}

void FindInTheLibrary(benchmark::State& state, const char* expression) {
    const LargeLibrary* library = Library(state);
    if (!library) return;
    auto database = record::OpenDatabase(library->Name(), record::DatabaseOpening::ReadOnly);
    Find(state, *database, expression);
}

// From one copy's Save Item to the moment another copy has heard of it.
void BM_ChangeSeenByAnotherCopy(benchmark::State& state) {
    const LargeLibrary* library = Library(state);
    if (!library) return;
    Window writer(library->Name());
    writer.editing.CurrentRecord = 100;
    core::ShowRecord(writer.editing, writer.port);
    auto reader = record::OpenDatabase(library->Name(), record::DatabaseOpening::ReadOnly);
    int round = 0;
    for (auto _ : state) {
        record::SetField(writer.editing.EditingRecord.Issue, std::to_string(++round % 100));
        core::StoreEditingRecord(writer.editing);
        for (bool heard = false; !heard;) {
            pollfd signal{reader->ChangeSignal(), POLLIN, 0};
            poll(&signal, 1, 1000);
            heard = reader->TakeOthersChanges();
        }
    }
}

}  // namespace

BENCHMARK(BM_OpenAndShowRecordOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NextAndPrevious)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveItem)->Unit(benchmark::kMillisecond);
// A term no record holds: the file is read whole, and the server passes over every record.
BENCHMARK_CAPTURE(FindInTheFile, absent_term, bench_data::kAbsentTerm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindInTheLibrary, absent_term, bench_data::kAbsentTerm)->Unit(benchmark::kMillisecond);
// Seven terms that most records hold one of: the server sends most of the records.
BENCHMARK_CAPTURE(FindInTheFile, seven_terms, bench_data::kSevenTerms)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindInTheLibrary, seven_terms, bench_data::kSevenTerms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeSeenByAnotherCopy)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
