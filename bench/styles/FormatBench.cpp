// Formatting every reference of a full database (32,767 records) beside reading
// the records from the file, the two halves of exporting a whole database.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "record/FixedText.h"
#include "record/ReferenceDatabase.h"
#include "styles/ReferenceFormatter.h"
#include "styles/StyleRecord.h"

namespace {

constexpr long kRecords = record::kMaxRecords;
// Every letter of the descriptor: authors, title, journal, year, volume, issue,
// pages, editor, city, publisher.
constexpr const char* kEveryLetter = "A. T. J Y;V(I):P. E C U";

record::ReferenceRecord Reference(long n) {
    static const char* surnames[] = {"Smith", "Jones", "Brown", "Van Dyke", "Miller", "Okafor", "Lindqvist"};
    static const char* journals[] = {"J Biol Chem", "Proc Natl Acad Sci USA", "Lancet 1990 Mar", "Cell",
                                     "N Engl J Med"};
    record::ReferenceRecord r{};
    std::string authors;
    for (long a = 0; a < 2 + n % 5; ++a) {
        if (a) authors += ", ";
        authors += std::string(surnames[(n + a) % 7]) + " " + static_cast<char>('A' + (n + a) % 26) + "B";
    }
    record::SetField(r.Authors, authors);
    record::SetField(r.Title, "Effects of light on the growth of cultured cells, number " +
                                  std::to_string(n) +
                                  ", with a title of typical length for a research paper");
    record::SetField(r.Journal, journals[n % 5]);
    record::SetField(r.JournalCopy, journals[n % 5]);
    record::SetField(r.Year, std::to_string(1950 + n % 70));
    record::SetField(r.Volume, std::to_string(n % 400));
    record::SetField(r.Issue, n % 3 ? std::to_string(n % 12) : "");
    record::SetField(r.Pages, std::to_string(100 + n % 900) + "-" + std::to_string(n % 90));
    if (n % 10 == 0) {
        record::SetField(r.Editor, "Brown C");
        record::SetField(r.Publisher, "Wiley");
        record::SetField(r.City, "New York");
    }
    return r;
}

styles::StyleRecord EveryLetterStyle() {
    styles::StyleRecord style = styles::NewStyleRecord();
    style.FirstAuthorForm = 4;
    style.MiddleAuthorForm = -2;
    style.LastAuthorForm = -6;
    style.JournalForm = -1;
    style.YearForm = 2;
    style.PagesForm = 1;
    record::SetField(style.Descriptor, kEveryLetter);
    record::SetField(style.BookDescriptor, kEveryLetter);
    return style;
}

// The full database, written once into a temporary file.
class FullDatabase {
public:
    FullDatabase() {
        name_ =
            (std::filesystem::temp_directory_path() / ("refdex-bench-" + std::to_string(::getpid()) + ".rdx"))
                .string();
        record::RecordFile file = record::MakeReferenceFile();
        file.Create(name_);
        std::vector<record::ReferenceRecord> block;
        for (long n = 0; n < kRecords; ++n) {
            block.push_back(Reference(n));
            if (block.size() == 1024 || n == kRecords - 1) {
                file.WriteBlock(n + 1 - static_cast<long>(block.size()), static_cast<long>(block.size()),
                                block.data());
                block.clear();
            }
        }
        database_ = record::OpenDatabase(name_);
    }
    ~FullDatabase() { std::remove(name_.c_str()); }
    const record::ReferenceDatabase& Get() const { return *database_; }

private:
    std::string name_;
    std::unique_ptr<record::ReferenceDatabase> database_;
};

const FullDatabase& Database() {
    static FullDatabase database;
    return database;
}

void ReadEveryRecord(benchmark::State& state) {
    const auto& database = Database().Get();
    for (auto _ : state) {
        for (long n = 0; n < kRecords; ++n) benchmark::DoNotOptimize(database.ReadRecord(n));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void FormatEveryRecord(benchmark::State& state) {
    std::vector<record::ReferenceRecord> records;
    records.reserve(kRecords);
    for (long n = 0; n < kRecords; ++n) records.push_back(Reference(n));
    styles::StyleRecord style = EveryLetterStyle();
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const auto& record : records) {
            std::string text = styles::FormatReference(record, style);
            bytes += text.size();
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["bytes_per_reference"] =
        static_cast<double>(bytes) / static_cast<double>(state.iterations() * kRecords);
}

void ReadAndFormatEveryRecord(benchmark::State& state) {
    const auto& database = Database().Get();
    styles::StyleRecord style = EveryLetterStyle();
    for (auto _ : state) {
        for (long n = 0; n < kRecords; ++n)
            benchmark::DoNotOptimize(styles::FormatReference(database.ReadRecord(n), style));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

}  // namespace

BENCHMARK(ReadEveryRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(FormatEveryRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndFormatEveryRecord)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
