#pragma once
// The logic of the Merge Duplicates dialog (MERGE): two references that are one, side by
// side field by field, and for each field the user picks whose text the merged reference
// keeps. Find Duplicates runs it for the pair chosen and makes the merge.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "record/Identifiers.h"
#include "record/ReferenceRecord.h"

namespace core {

// A reference as it is stored: its record and its identifiers.
struct StoredReference {
    record::ReferenceRecord record{};
    record::Identifiers ids{};
};
// The same bytes and the same identifiers.
bool SameReference(const StoredReference& a, const StoredReference& b);

// What the merge takes from one reference or the other, in the order the dialog shows them.
enum class MergeField {
    Authors,
    Title,
    Journal,  // with its 40-character copy
    Year,
    Volume,
    Issue,
    Pages,
    Editor,
    Publisher,
    City,
    Abstract,
    Doi,
    Pmid,
    Url,
    Key,
};
inline constexpr std::size_t kMergeFieldCount = 15;
// "Authors", "Journal or Book", "DOI", ...
const char* MergeFieldName(MergeField field);
// The field's text in `reference`, as stored (ANSI, CR LF in it).
std::string MergeFieldText(const StoredReference& reference, MergeField field);

enum class MergeSide { First, Second };
using MergeChoice = std::array<MergeSide, kMergeFieldCount>;

// The reference made of each field of the side chosen for it: a record field's bytes are
// the chosen record's, whole, so that nothing is cut or changed on the way.
StoredReference MergedReference(const StoredReference& first, const StoredReference& second,
                                const MergeChoice& choice);

class MergeDialog : public platform::Dialog<MergeDialog> {
public:
    static constexpr platform::DialogKind kKind = platform::DialogKind::Merge;
    static constexpr platform::DialogTitle kTitle{"MERGE", "Merge Duplicates"};
    static constexpr platform::Control kMerge{1, "Merge"};
    static constexpr platform::Control kExplanation{
        101,
        "Choose for each field the text to keep. The merged reference takes the place of the first; "
        "the second is deleted."};
    // Above each column: "Record 3".
    static constexpr platform::Control kFirstHeading{102};
    static constexpr platform::Control kSecondHeading{103};
    // The row of a field: its name, then a button for each reference's text. Row r's
    // controls are these ids plus r.
    static constexpr int kFieldNameIds = 200;
    static constexpr int kFirstChoiceIds = 300;
    static constexpr int kSecondChoiceIds = 400;
    // What a button of a field that one reference leaves empty shows.
    static constexpr const char* kEmptyText = "(empty)";

    // `first` and `second` are records `firstNumber` and `secondNumber`, counted from 0.
    MergeDialog(long firstNumber, const StoredReference& first, long secondNumber,
                const StoredReference& second);

    // Set-up: the headings, and the fields that either reference has, in order.
    std::string Heading(MergeSide side) const;
    const std::vector<MergeField>& Rows() const { return rows_; }
    // The text a field's button shows; kEmptyText for an empty field.
    std::string ButtonText(MergeField field, MergeSide side) const;
    // Both hold the same text: there is nothing to choose.
    bool Same(MergeField field) const;

    // The choice starts with the first reference's text, or the second's where only the
    // second has one.
    MergeSide Chosen(MergeField field) const;
    void Choose(MergeField field, MergeSide side);

    // Merge (the default button, Return): the dialog ends with the choice made. Cancel is
    // inherited and ends it with nothing.
    void Merge();
    bool Accepted() const { return accepted_; }
    StoredReference Merged() const { return MergedReference(first_, second_, choice_); }
    const StoredReference& First() const { return first_; }
    const StoredReference& Second() const { return second_; }

private:
    long firstNumber_, secondNumber_;
    StoredReference first_, second_;
    std::vector<MergeField> rows_;
    MergeChoice choice_{};
    bool accepted_ = false;
};

}  // namespace core
