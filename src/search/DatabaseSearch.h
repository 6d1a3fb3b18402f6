#pragma once
// One search over a database: the expression as the matcher sees it, the search text
// of each record, and the pass over the records in large reads (ForEachRecord). Find
// and the command-line tool both decide their matches here.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/Port.h"
#include "record/RecordBlocks.h"
#include "record/ReferenceRecord.h"
#include "search/SearchMatcher.h"
#include "search/SearchText.h"

namespace search {

class DatabaseSearch {
public:
    // The expression as typed; it is upper-cased here when the search ignores case.
    // The database is only read, and must outlive the search.
    DatabaseSearch(const record::RecordSource& database, std::string_view expression, SearchOptions options,
                   platform::Messages& messages);

    // The number of the first record from `first` to the last that matches.
    std::optional<long> FindFrom(long first);
    // `hit(n)` for each record from `first` to the last that matches, in one pass, until
    // it returns false.
    void FindEach(long first, const std::function<bool(long n)>& hit);

private:
    const record::RecordSource& database_;
    SearchOptions options_;
    SearchMatcher matcher_;
    SearchText text_;
};

}  // namespace search
