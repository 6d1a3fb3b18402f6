#include "search/SearchMatcher.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "record/AnsiText.h"

namespace search {
namespace {

bool IsDelimiter(char c) { return c == '&' || c == '|' || c == '(' || c == ')'; }

#if defined(__SSE2__)
// The bytes of the text that may hold one byte of the term: a letter of the term
// matches with bit 5 set on both sides (a superset of the two cases, checked whole
// after), every other byte only as itself.
struct BytePicker {
    __m128i mask;
    __m128i want;

    BytePicker(char c, bool foldCase) {
        bool letter = foldCase && c >= 'A' && c <= 'Z';
        mask = _mm_set1_epi8(letter ? 0x20 : 0);
        want = _mm_set1_epi8(static_cast<char>(letter ? (c | 0x20) : c));
    }
    __m128i Picks(const char* at) const {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return _mm_cmpeq_epi8(_mm_or_si128(bytes, mask), want);
    }
};
#endif

bool SameAt(const char* at, std::string_view term, bool foldCase) {
    if (!foldCase) return std::memcmp(at, term.data(), term.size()) == 0;
    for (std::size_t k = 0; k < term.size(); ++k) {
        if (record::UpperAsciiLetter(at[k]) != term[k]) return false;
    }
    return true;
}

}  // namespace

bool OccursInField(std::string_view term, std::string_view field, bool foldCase) {
    // An empty term is found nowhere, so an empty term is false and "!" alone true.
    if (term.empty() || term.size() > field.size()) return false;
    const char* text = field.data();
    std::size_t lastStart = field.size() - term.size();
    std::size_t start = 0;
#if defined(__SSE2__)
    // Sixteen starts at a time: only those whose first and last bytes both fit the
    // term are compared whole. Both loads end inside the field.
    BytePicker first(term.front(), foldCase);
    BytePicker last(term.back(), foldCase);
    for (; start + 16 <= lastStart + 1; start += 16) {
        __m128i both = _mm_and_si128(first.Picks(text + start), last.Picks(text + start + term.size() - 1));
        for (unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(both)); bits != 0; bits &= bits - 1) {
            if (SameAt(text + start + static_cast<std::size_t>(std::countr_zero(bits)), term, foldCase))
                return true;
        }
    }
#endif
    for (; start <= lastStart; ++start) {
        if (SameAt(text + start, term, foldCase)) return true;
    }
    return false;
}

std::string_view TrimOneSpace(std::string_view text) {
    if (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

SearchMatcher::SearchMatcher(std::string_view expression) : expression_(expression) { BuildTermTable(); }

// Every piece between delimiters is stored whole: an operand is the same run of the
// expression as its piece, so the evaluator always finds the term it belongs to,
// however long it is.
void SearchMatcher::BuildTermTable() {
    std::string_view expression = expression_;
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < expression.size(); ++i) {
        if (!IsDelimiter(expression[i])) continue;
        if (expression[i] == '(') ++depth;
        if (expression[i] == ')' && --depth < 0) balanced_ = false;
        std::string_view piece = expression.substr(start, i - start);
        // A lone blank beside a delimiter is spacing, not a term.
        if (piece != " ") StoreTerm(piece);
        start = i + 1;
    }
    StoreTerm(expression.substr(start));
    if (depth != 0) balanced_ = false;
}

bool SearchMatcher::OccursInAny(std::string_view term, std::span<const std::string_view> fields,
                                bool foldCase) {
    for (std::string_view field : fields) {
        if (OccursInField(term, field, foldCase)) return true;
    }
    return false;
}

std::uint8_t SearchMatcher::TermValue(std::string_view term, std::span<const std::string_view> fields,
                                      bool foldCase) {
    if (!term.empty() && term.front() == '!') return OccursInAny(term.substr(1), fields, foldCase) ? 0 : 1;
    return OccursInAny(term, fields, foldCase) ? 1 : 0;
}

std::vector<std::string> SearchMatcher::LookedForTexts() const {
    std::vector<std::string> texts;
    for (const SearchTerm& term : terms_) {
        std::string_view text = term.text;
        if (!text.empty() && text.front() == '!') text.remove_prefix(1);
        if (!text.empty()) texts.emplace_back(text);
    }
    return texts;
}

void SearchMatcher::MatchTerms(std::span<const std::string_view> fields, bool foldCase) {
    for (SearchTerm& term : terms_) term.value = TermValue(term.text, fields, foldCase);
}

bool SearchMatcher::MatchRecordFields(std::span<const std::string_view> fields, bool foldCase) {
    if (!balanced_) return false;
    for (SearchTerm& term : terms_) term.value = kNotLookedFor;
    fields_ = fields;
    foldCase_ = foldCase;
    bool result = EvaluateExpression();
    fields_ = {};
    return result;
}

std::uint8_t SearchMatcher::LookupTerm(std::string_view operand) const {
    std::string_view trimmed = TrimOneSpace(operand);
    for (const SearchTerm& term : terms_) {
        if (term.text == trimmed) return term.value;
    }
    return 0;
}

std::uint8_t SearchMatcher::OperandValue(std::string_view operand) {
    std::string_view trimmed = TrimOneSpace(operand);
    for (SearchTerm& term : terms_) {
        if (term.text != trimmed) continue;
        if (term.value != kNotLookedFor) return term.value;
        // Not looked for: the value that goes on the stack then does not matter.
        if (OperandDecidesNothing()) return 0;
        term.value = TermValue(term.text, fields_, foldCase_);
        return term.value;
    }
    return 0;
}

// An operand looked up goes on the stack and is at once combined, by the operator on top,
// with the value below it (Reduce): "&" with a false value, or "|" with a true one, gives that
// value whatever the operand is.
bool SearchMatcher::OperandDecidesNothing() const {
    if (values_.empty() || operators_.empty()) return false;
    return (operators_.back() == And && values_.back() == 0) ||
           (operators_.back() == Or && values_.back() == 1);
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

bool SearchMatcher::EvaluateExpression() {
    if (!balanced_) return false;
    values_.clear();
    operators_.clear();
    std::string_view expression = expression_;
    bool groupClosed = false;
    // The operand is the run of the expression since the last delimiter.
    std::size_t operandStart = 0;
    auto operandUpTo = [&](std::size_t end) { return expression.substr(operandStart, end - operandStart); };

    for (std::size_t i = 0; i < expression.size(); ++i) {
        char c = expression[i];
        if (c == '(') {
            // Text standing before "(" is dropped: !(A | B) is (A | B).
            operators_.push_back(GroupMarker);
        } else if (c == ')') {
            groupClosed = true;
            if (i > operandStart) values_.push_back(OperandValue(operandUpTo(i)));
            while (!operators_.empty() && operators_.back() != GroupMarker) Reduce();
            if (!operators_.empty()) operators_.pop_back();
        } else if (c == '&' || c == '|') {
            std::uint8_t value = 0;
            if (groupClosed) {
                // The group just closed is the operand; text after its ")" is dropped.
                value = PopValue();
                groupClosed = false;
            } else {
                value = OperandValue(operandUpTo(i));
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
    if (expression.size() > operandStart) values_.push_back(OperandValue(operandUpTo(expression.size())));
    if (values_.empty()) return false;
    while (!operators_.empty()) Reduce();
    return values_.back() == 1;
}

}  // namespace search
