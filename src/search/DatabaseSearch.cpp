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
    auto examine = [&](long n, const record::ReferenceRecord& record, const record::Identifiers& ids) {
        if (!matcher_.MatchRecordFields(text_.Fields(record, options_, ids), !options_.CaseSensitive))
            return true;
        result.hit = n;
        return hit(n);
    };
    // Every record the source passes over holds none of the terms, so it cannot match: the
    // hits are the ones a pass over every record finds.
    if (!matcher_.MatchesTextHoldingNoTerm() &&
        database_.ForEachRecordHoldingAny(first, matcher_.LookedForTexts(), !options_.CaseSensitive,
                                          options_.SearchAbstract, examine))
        return result;
    record::ForEachIdentifiedBlock(
        database_, first, database_.RecordCount() - first,
        [&](long begin, const record::ReferenceRecord* records, const record::Identifiers* ids, long count) {
            for (long i = 0; i < count; ++i)
                if (!examine(begin + i, records[i], ids[i])) return false;
            return true;
        });
    return result;
}

SearchResult DatabaseSearch::FindFrom(long first) {
    return FindEach(first, [](long) { return false; });
}

}  // namespace search
