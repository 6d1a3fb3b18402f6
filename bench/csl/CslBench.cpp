// The CSL formatter where the user waits for it: one reference for the clipboard (the
// processor started for it, the style read; and through the desktop's formatter, which
// formats the shown record ahead), a thousand for an export, and the style
// dialog's search as the user types, over every installed style. The installed styles
// (citation-style-language-styles) and pandoc are needed; ./build.sh bench installs both.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "csl/CslItem.h"
#include "csl/CslProcessor.h"
#include "csl/CslStyles.h"
#include "csl/FormatAhead.h"
#include "record/AnsiText.h"

namespace {

std::vector<csl::CslItem> Articles(int count) {
    const char* const surnames[] = {"Smith",  "Jones", "M\xC3\xBCller", "Garcia",   "Brown",
                                    "Tanaka", "Rossi", "Nguyen",        "Kowalski", "Dubois",
                                    "Olsen",  "Wang",  "Patel",         "Cohen"};
    std::vector<csl::CslItem> items;
    for (int n = 0; n < count; ++n) {
        csl::CslItem item{
            .id = "r" + std::to_string(n + 1),
            .type = "article-journal",
            .title = "Effects of light on the growth of cultured cells, number " + std::to_string(n),
            .containerTitle = n % 2 ? "J Biol Chem" : "N Engl J Med",
            .volume = std::to_string(1 + n % 350),
            .issue = std::to_string(1 + n % 12),
            .page = std::to_string(100 + n % 900) + "-" + std::to_string(10 + n % 90),
            .year = std::to_string(1960 + n % 60)};
        for (int a = 0; a < 1 + n % 7; ++a)
            item.authors.push_back({.family = surnames[(n * 7 + a * 3) % 14],
                                    .given = std::string(1, static_cast<char>('A' + (n + a) % 26)) + "."});
        items.push_back(std::move(item));
    }
    return items;
}

void Format(benchmark::State& state, const char* style, int count) {
    csl::ResolvedStyle resolved = csl::FindStyle(style, csl::DefaultStyleFolders());
    std::vector<csl::CslItem> items = Articles(count);
    auto processor = csl::MakeProcessor();
    for (auto _ : state) benchmark::DoNotOptimize(processor->References(resolved, items, 1));
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_OneReferenceApa(benchmark::State& state) { Format(state, "apa", 1); }
void BM_OneReferenceVancouver(benchmark::State& state) { Format(state, "vancouver", 1); }
void BM_ThousandReferencesApa(benchmark::State& state) { Format(state, "apa", 1000); }
void BM_ThousandReferencesVancouver(benchmark::State& state) { Format(state, "vancouver", 1000); }

// What the user waits for from Export to Reference Note (or an in-text citation) to the
// clipboard, with the desktop's formatter: the record shown was formatted ahead (ready),
// it was shown a moment before the click and its runs are still going (just shown), or it
// changed just before the click and is formatted then (just typed).
enum class Moment { Ready, JustShown, JustTyped };

void ToClipboard(benchmark::State& state, const char* style, Moment moment, bool citation = false) {
    csl::ResolvedStyle resolved = csl::FindStyle(style, csl::DefaultStyleFolders());
    int n = 0;
    std::unique_ptr<csl::FormatAhead> ahead;
    auto ask = [&](const csl::CslItem& item) {
        return citation ? ahead->Citations(resolved, {item}, csl::CitationForm::Parenthetical, 1).front()
                        : ahead->References(resolved, {item}, 1).front();
    };
    for (auto _ : state) {
        state.PauseTiming();
        // Each round a formatter and a record of its own: nothing of an earlier round is
        // kept, nor left running.
        ahead = std::make_unique<csl::FormatAhead>();
        csl::CslItem item = Articles(1).front();
        item.title += " " + std::to_string(++n);
        if (moment != Moment::JustTyped) ahead->Prepare(resolved, item, 1);
        if (moment == Moment::Ready) ask(item);
        state.ResumeTiming();
        csl::Formatted formatted = ask(item);
        benchmark::DoNotOptimize(record::Utf8ToAnsi(formatted.text));
        benchmark::DoNotOptimize(record::Utf8ToAnsi(formatted.html));
    }
}

void BM_ClipboardReadyApa(benchmark::State& state) { ToClipboard(state, "apa", Moment::Ready); }
void BM_ClipboardJustShownApa(benchmark::State& state) { ToClipboard(state, "apa", Moment::JustShown); }
void BM_CitationJustShownApa(benchmark::State& state) { ToClipboard(state, "apa", Moment::JustShown, true); }
void BM_ClipboardJustTypedApa(benchmark::State& state) { ToClipboard(state, "apa", Moment::JustTyped); }
void BM_ClipboardReadyVancouver(benchmark::State& state) { ToClipboard(state, "vancouver", Moment::Ready); }
void BM_ClipboardJustTypedVancouver(benchmark::State& state) {
    ToClipboard(state, "vancouver", Moment::JustTyped);
}

void BM_ListEveryStyle(benchmark::State& state) {
    csl::StyleFolders folders = csl::DefaultStyleFolders();
    for (auto _ : state) benchmark::DoNotOptimize(csl::ListStyles(folders));
}

// One keystroke of the dialog's search box: every style's title and id looked through.
void BM_SearchEveryStyle(benchmark::State& state) {
    std::vector<csl::StyleInfo> styles = csl::ListStyles(csl::DefaultStyleFolders());
    for (auto _ : state) {
        int found = 0;
        for (const csl::StyleInfo& style : styles) found += csl::StyleMatches(style, "biological chem");
        benchmark::DoNotOptimize(found);
    }
    state.counters["styles"] = static_cast<double>(styles.size());
}

// The processor is a program of its own: its time is the wall clock's, not this process's.
BENCHMARK(BM_OneReferenceApa)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneReferenceVancouver)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ThousandReferencesApa)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ThousandReferencesVancouver)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ClipboardReadyApa)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ClipboardJustShownApa)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_CitationJustShownApa)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ClipboardJustTypedApa)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ClipboardReadyVancouver)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ClipboardJustTypedVancouver)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ListEveryStyle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SearchEveryStyle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
