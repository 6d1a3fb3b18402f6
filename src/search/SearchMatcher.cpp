#include "search/SearchMatcher.h"

#include <cstring>

namespace search {
namespace {

bool IsDelimiter(char c) { return c == '&' || c == '|' || c == '(' || c == ')'; }

bool Occurs(std::string_view needle, std::string_view text) {
    // An empty needle is found nowhere, so an empty term is false and "!" alone true.
    if (needle.empty() || needle.size() > text.size()) return false;
    return ::memmem(text.data(), text.size(), needle.data(), needle.size()) != nullptr;
}

}  // namespace

std::string_view TrimOneSpace(std::string_view text) {
    if (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

SearchMatcher::SearchMatcher(std::string_view expression, platform::Messages& messages)
    : expression_(expression), messages_(messages) {
    BuildTermTable();
}

// Every piece between delimiters is stored whole: an operand is the same run of the
// expression as its piece, so the evaluator always finds the term it belongs to,
// however long it is.
void SearchMatcher::BuildTermTable() {
    std::string_view expression = expression_;
    std::size_t start = 0;
    for (std::size_t i = 0; i < expression.size(); ++i) {
        if (!IsDelimiter(expression[i])) continue;
        std::string_view piece = expression.substr(start, i - start);
        // A lone blank beside a delimiter is spacing, not a term.
        if (piece != " ") StoreTerm(piece);
        start = i + 1;
    }
    StoreTerm(expression.substr(start));
}

void SearchMatcher::MatchTerms(std::string_view searchText) {
    for (SearchTerm& term : terms_) {
        std::string_view text = term.text;
        if (!text.empty() && text.front() == '!')
            term.value = Occurs(text.substr(1), searchText) ? 0 : 1;
        else
            term.value = Occurs(text, searchText) ? 1 : 0;
    }
}

std::uint8_t SearchMatcher::LookupTerm(std::string_view operand) const {
    std::string_view trimmed = TrimOneSpace(operand);
    for (const SearchTerm& term : terms_) {
        if (term.text == trimmed) return term.value;
    }
    return 0;
}

// A malformed expression can ask for a value that is not there (an operator without
// its right operand, as in "A&"); the missing value counts as 0, like an empty operand.
std::uint8_t SearchMatcher::PopValue() {
    if (values_.empty()) return 0;
    std::uint8_t value = values_.back();
    values_.pop_back();
    return value;
}

// Without an operator (two groups side by side, as in "(A)(B)&C") there is nothing to
// combine and the values stay as they are: the later group is the one on top.
void SearchMatcher::Reduce() {
    if (operators_.empty()) return;
    Operator op = operators_.back();
    operators_.pop_back();
    std::uint8_t a = PopValue();
    std::uint8_t b = PopValue();
    values_.push_back(op == And ? (a & b) : (a | b));
}

void SearchMatcher::BeepOnce() {
    if (beeped_) return;
    beeped_ = true;
    messages_.Beep();
}

bool SearchMatcher::EvaluateExpression() {
    values_.clear();
    operators_.clear();
    std::string_view expression = expression_;
    int depth = 0;
    bool groupClosed = false;
    // The operand is the run of the expression since the last delimiter.
    std::size_t operandStart = 0;
    auto operandUpTo = [&](std::size_t end) { return expression.substr(operandStart, end - operandStart); };

    for (std::size_t i = 0; i < expression.size(); ++i) {
        char c = expression[i];
        if (c == '(') {
            // Text standing before "(" is dropped: !(A | B) is (A | B).
            operators_.push_back(GroupMarker);
            ++depth;
        } else if (c == ')') {
            --depth;
            groupClosed = true;
            if (depth < 0) {
                BeepOnce();
                return false;
            }
            if (i > operandStart) values_.push_back(LookupTerm(operandUpTo(i)));
            while (!operators_.empty() && operators_.back() != GroupMarker) Reduce();
            if (!operators_.empty()) operators_.pop_back();
        } else if (c == '&' || c == '|') {
            std::uint8_t value = 0;
            if (groupClosed) {
                // The group just closed is the operand; text after its ")" is dropped.
                value = PopValue();
                groupClosed = false;
            } else {
                value = LookupTerm(operandUpTo(i));
            }
            bool startsRun = values_.empty() || (!operators_.empty() && operators_.back() == GroupMarker);
            values_.push_back(value);
            if (!startsRun) Reduce();
            operators_.push_back(c == '&' ? And : Or);
        } else {
            continue;
        }
        operandStart = i + 1;
    }
    if (expression.size() > operandStart) values_.push_back(LookupTerm(operandUpTo(expression.size())));
    if (depth != 0) {
        BeepOnce();
        return false;
    }
    if (values_.empty()) return false;
    while (!operators_.empty()) Reduce();
    return values_.back() == 1;
}

}  // namespace search
