#pragma once
// One search over a database file: the expression as the matcher sees it, the
// search text of each record, and the pass over the records in large reads. Find
// and the command-line tool both decide their matches here.

#include <optional>
#include <string_view>
#include <vector>

#include "platform/Port.h"
#include "record/RecordFile.h"
#include "record/RecordMoves.h"
#include "record/ReferenceRecord.h"
#include "search/SearchMatcher.h"
#include "search/SearchText.h"

namespace search {

// What a search from one record on came to.
struct SearchResult {
    std::optional<long> hit;
    // The parentheses of the expression do not balance and at least one record was
    // examined: the expression is false for every record.
    bool unbalanced = false;
};

class DatabaseSearch {
public:
    static constexpr long kBlockRecords = record::kRecordsPerBlock;

    // The expression as typed; it is upper-cased here when the search ignores case.
    // The file is only read, and must outlive the search.
    DatabaseSearch(const record::RecordFile& file, std::string_view expression, SearchOptions options);

    // The number of the first record from `first` to the last that matches.
    SearchResult FindFrom(long first);

private:
    const record::ReferenceRecord& RecordAt(long n, long count);

    const record::RecordFile& file_;
    SearchOptions options_;
    SearchMatcher matcher_;
    SearchText text_;
    // The block of records read last, so that going on after a hit reads nothing twice.
    std::vector<record::ReferenceRecord> block_;
    long blockFirst_ = 0;
    long blockCount_ = 0;
};

}  // namespace search
