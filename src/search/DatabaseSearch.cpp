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
                               SearchOptions options, platform::Messages& messages)
    : database_(database), options_(options), matcher_(MatcherExpression(expression, options), messages) {}

void DatabaseSearch::FindEach(long first, const std::function<bool(long n)>& hit) {
    record::ForEachRecord(database_, first, [&](long n, const record::ReferenceRecord& record) {
        const auto fields = text_.Fields(record, options_);
        return !matcher_.MatchRecordFields(fields, !options_.CaseSensitive) || hit(n);
    });
}

std::optional<long> DatabaseSearch::FindFrom(long first) {
    std::optional<long> found;
    FindEach(first, [&found](long n) {
        found = n;
        return false;
    });
    return found;
}

}  // namespace search
