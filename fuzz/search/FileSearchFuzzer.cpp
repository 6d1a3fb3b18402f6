// Any expression over any database file, the search done as Find and `find` do it: in
// blocks of records, going on after each hit. A search started afresh anywhere (so that
// its blocks fall elsewhere) finds the same next hit; a trailing part of a record is
// never searched.
//
// Input: one byte of options (bit 0 case kept, bit 1 abstract searched, bits 2-7 the
// empty records written as a hole before the rest: up to 47 of them, or from 240 on,
// so that some files reach into a second block), one byte of expression length, the
// expression, then the bytes of the file after the hole.

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "RecordChecks.h"
#include "ScratchFolder.h"
#include "record/ReferenceDatabase.h"
#include "search/DatabaseSearch.h"

using fuzzing::Require;

namespace {

std::vector<long> HitsInBlocks(const record::RecordSource& file, std::string_view expression,
                               search::SearchOptions options) {
    search::DatabaseSearch search(file, expression, options);
    std::vector<long> hits;
    search.FindEach(0, [&hits](long hit) {
        hits.push_back(hit);
        return true;
    });
    return hits;
}

// A search started afresh at `first` reads its blocks from there, not where the one pass
// over all of them read them: it must find the first of the hits from `first` on.
void CheckFreshStart(const record::RecordSource& file, std::string_view expression,
                     search::SearchOptions options, const std::vector<long>& hits, long first) {
    search::DatabaseSearch fresh(file, expression, options);
    auto next = std::lower_bound(hits.begin(), hits.end(), first);
    std::optional<long> expected = next == hits.end() ? std::nullopt : std::optional<long>(*next);
    search::SearchResult result = fresh.FindFrom(first);
    Require(result.hit == expected);
    // Unbalanced parentheses find nothing, and are reported only where a record is examined.
    if (result.unbalanced) Require(hits.empty() && first < file.RecordCount());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::ScratchFolder scratch;
    if (size < 2) return 0;
    search::SearchOptions options{.CaseSensitive = (data[0] & 1) != 0, .SearchAbstract = (data[0] & 2) != 0};
    const long step = data[0] >> 2;
    const long holeRecords = step < 48 ? step : record::kRecordsPerBlock - 16 + (step - 48) * 2;
    std::size_t length = std::min<std::size_t>(data[1], size - 2);
    std::string_view expression(reinterpret_cast<const char*>(data + 2), length);
    const std::uint8_t* rest = data + 2 + length;
    std::size_t restSize = size - 2 - length;

    const std::string name = scratch.File("search.rdx");
    fuzzing::WriteFile(name, nullptr, 0);
    Require(truncate(name.c_str(), holeRecords * static_cast<long>(record::kReferenceRecordSize)) == 0);
    std::FILE* out = std::fopen(name.c_str(), "ab");
    Require(out != nullptr && std::fwrite(rest, 1, restSize, out) == restSize);
    std::fclose(out);

    record::RecordFile file = record::MakeReferenceFile();
    Require(file.Open(name, record::Access::ReadOnly));
    Require(file.Count() == holeRecords + static_cast<long>(restSize / record::kReferenceRecordSize));
    const record::FileRecords records(file);
    std::vector<long> hits = HitsInBlocks(records, expression, options);
    const long count = file.Count();
    std::vector<long> starts = {0, 1, count - 1, record::kRecordsPerBlock - 1, record::kRecordsPerBlock};
    for (std::size_t i = 0; i < hits.size() && i < 4; ++i)
        starts.insert(starts.end(), {hits[i], hits[i] + 1});
    for (long first : starts)
        if (first >= 0 && first <= count) CheckFreshStart(records, expression, options, hits, first);
    return 0;
}
