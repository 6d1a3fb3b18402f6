#pragma once
// One search over a database: the expression as the matcher sees it, the search text
// of each record, and the pass over the records in large reads (ForEachRecord). Find
// and the command-line tool both decide their matches here.

#include <functional>
#include <optional>
#include <string_view>

#include "record/RecordBlocks.h"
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
    // The expression as typed; it is upper-cased here when the search ignores case.
    // The database is only read, and must outlive the search.
    DatabaseSearch(const record::RecordSource& database, std::string_view expression, SearchOptions options);

    // The number of the first record from `first` to the last that matches.
    SearchResult FindFrom(long first);
    // `hit(n)` for each record from `first` to the last that matches, in one pass, until
    // it returns false; the result holds the last record handed to it.
    SearchResult FindEach(long first, const std::function<bool(long n)>& hit);

private:
    const record::RecordSource& database_;
    SearchOptions options_;
    SearchMatcher matcher_;
    SearchText text_;
};

}  // namespace search
