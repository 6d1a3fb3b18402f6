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

DatabaseSearch::DatabaseSearch(const record::RecordFile& file, std::string_view expression,
                               SearchOptions options)
    : file_(file), options_(options), matcher_(MatcherExpression(expression, options)) {}

const record::ReferenceRecord& DatabaseSearch::RecordAt(long n, long count) {
    if (n < blockFirst_ || n >= blockFirst_ + blockCount_) {
        long want = std::min(kBlockRecords, count - n);
        if (static_cast<long>(block_.size()) < want) block_.resize(static_cast<std::size_t>(want));
        file_.ReadBlock(n, want, block_.data());
        blockFirst_ = n;
        blockCount_ = want;
    }
    return block_[static_cast<std::size_t>(n - blockFirst_)];
}

SearchResult DatabaseSearch::FindFrom(long first) {
    long count = file_.Count();
    first = std::max(first, 0L);
    // No record can match; the user hears of it only when there was one to examine.
    if (!matcher_.Balanced()) return {.hit = std::nullopt, .unbalanced = first < count};
    for (long n = first; n < count; ++n) {
        const auto fields = text_.Fields(RecordAt(n, count), options_);
        if (matcher_.MatchRecordFields(fields, !options_.CaseSensitive)) return {.hit = n};
    }
    return {};
}

}  // namespace search
