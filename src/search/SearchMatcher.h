#pragma once
// Decides whether the search text of one reference satisfies a search expression:
// terms joined by "&" and "|" of equal precedence, applied strictly left to right,
// grouped by "(" and ")"; a term that begins with "!" is true when its text is
// absent. Every term is a plain substring, evaluated once per text and then looked
// up by its text while the expression is rescanned.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace search {

struct SearchTerm {
    std::string text;
    std::uint8_t value = 0;
};

// Whether the term is a run of the field. With foldCase the term is in upper case and
// the field's a to z count as A to Z.
bool OccursInField(std::string_view term, std::string_view field, bool foldCase);

// Drops one blank from the end, then one from the start.
std::string_view TrimOneSpace(std::string_view text);

class SearchMatcher {
public:
    // Builds the term table of the expression.
    explicit SearchMatcher(std::string_view expression);

    // Whether every ")" closes an earlier "(" and every "(" is closed. An expression
    // that does not balance is false for every text; telling the user so is the
    // caller's part.
    bool Balanced() const { return balanced_; }

    // A term is found inside one field only. A term is looked for only when the expression
    // comes to it and its value can still change the result (the right side of an "&" whose
    // left side is false, or of an "|" whose left side is true, is not): the result is the
    // one MatchTerms and EvaluateExpression give.
    bool MatchRecordFields(std::span<const std::string_view> fields, bool foldCase);
    bool MatchRecordText(std::string_view searchText) { return MatchRecordFields({&searchText, 1}, false); }

    // Sets the value of every term for these fields.
    void MatchTerms(std::span<const std::string_view> fields, bool foldCase);
    void MatchTerms(std::string_view searchText) { MatchTerms({&searchText, 1}, false); }
    // The value of the first term equal to the trimmed operand; 0 when none is.
    std::uint8_t LookupTerm(std::string_view operand) const;
    // Rescans the expression over the values MatchTerms set.
    bool EvaluateExpression();

    const std::vector<SearchTerm>& Terms() const { return terms_; }

    // The texts the terms look for (a "!" term's without its "!"), empty ones left out.
    std::vector<std::string> LookedForTexts() const;
    // Whether a text holding none of them matches: when it does not, only the texts that
    // hold one of them can, and a search may look at those alone.
    bool MatchesTextHoldingNoTerm() { return MatchRecordFields({}, false); }

private:
    enum Operator : std::uint8_t { GroupMarker = 0, And = 1, Or = 2 };

    // A term's value before it is looked for (MatchRecordFields).
    static constexpr std::uint8_t kNotLookedFor = 2;

    static bool OccursInAny(std::string_view term, std::span<const std::string_view> fields, bool foldCase);
    static std::uint8_t TermValue(std::string_view term, std::span<const std::string_view> fields,
                                  bool foldCase);
    // The value of an operand, looked for in the fields of MatchRecordFields the first time
    // it can change the result.
    std::uint8_t OperandValue(std::string_view operand);
    // Whether the operand about to be looked up cannot change the value it is combined with.
    bool OperandDecidesNothing() const;
    void BuildTermTable();
    void StoreTerm(std::string_view piece) { terms_.push_back({std::string(TrimOneSpace(piece)), 0}); }
    std::uint8_t PopValue();
    void Reduce();

    std::string expression_;
    std::vector<SearchTerm> terms_;
    bool balanced_ = true;
    // Evaluation stacks, kept between texts so that examining a text allocates nothing.
    std::vector<std::uint8_t> values_;
    std::vector<Operator> operators_;
    // The fields MatchRecordFields examines, while it does.
    std::span<const std::string_view> fields_;
    bool foldCase_ = false;
};

}  // namespace search
