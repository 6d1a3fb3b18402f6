#include "search/DatabaseSearch.h"

#include <algorithm>

namespace search {
namespace {

std::string MatcherExpression(std::string_view expression, SearchOptions options) {
    std::string matched = options.CaseSensitive ? std::string(expression) : UpperCaseLetters(expression);
    std::replace_if(
        matched.begin(), matched.end(), [](char c) { return c == kFieldSeparator || c == '\r'; }, ' ');
    return matched;
}

}  // namespace

DatabaseSearch::DatabaseSearch(const record::RecordSource& database, std::string_view expression,
                               SearchOptions options)
    : database_(database), options_(options), matcher_(MatcherExpression(expression, options)) {}

SearchResult DatabaseSearch::FindEach(long first, const std::function<bool(long n)>& hit) {
    // No record can match; the user hears of it only when there was one to examine.
    if (!matcher_.Balanced())
        return {.hit = std::nullopt, .unbalanced = std::max(first, 0L) < database_.RecordCount()};
    SearchResult result;
    first = std::max(first, 0L);
    record::ForEachIdentifiedBlock(
        database_, first, database_.RecordCount() - first,
        [&](long begin, const record::ReferenceRecord* records, const record::Identifiers* ids, long count) {
            for (long i = 0; i < count; ++i) {
                const auto fields = text_.Fields(records[i], options_, ids[i]);
                if (!matcher_.MatchRecordFields(fields, !options_.CaseSensitive)) continue;
                result.hit = begin + i;
                if (!hit(begin + i)) return false;
            }
            return true;
        });
    return result;
}

SearchResult DatabaseSearch::FindFrom(long first) {
    return FindEach(first, [](long) { return false; });
}

}  // namespace search
