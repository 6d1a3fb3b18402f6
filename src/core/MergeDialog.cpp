#include "core/MergeDialog.h"

#include <cstddef>
#include <cstring>

#include "record/FixedText.h"

namespace core {
namespace {

using record::ReferenceRecord;

// Where a record field lies in the record's bytes.
struct Span {
    std::size_t offset = 0;
    std::size_t size = 0;
};

// One row of the dialog: a record field (the journal with its copy), or an identifier.
struct FieldRow {
    const char* name;
    Span span{};
    Span copy{};
    std::string record::Identifiers::*id = nullptr;
};

using R = ReferenceRecord;
using I = record::Identifiers;
// In the order of MergeField.
constexpr std::array<FieldRow, kMergeFieldCount> kRows = {{
    {"Authors", {offsetof(R, Authors), sizeof(R::Authors)}},
    {"Title", {offsetof(R, Title), sizeof(R::Title)}},
    {"Journal or Book",
     {offsetof(R, Journal), sizeof(R::Journal)},
     {offsetof(R, JournalCopy), sizeof(R::JournalCopy)}},
    {"Year", {offsetof(R, Year), sizeof(R::Year)}},
    {"Volume", {offsetof(R, Volume), sizeof(R::Volume)}},
    {"Issue", {offsetof(R, Issue), sizeof(R::Issue)}},
    {"Pages", {offsetof(R, Pages), sizeof(R::Pages)}},
    {"Editor", {offsetof(R, Editor), sizeof(R::Editor)}},
    {"Publisher", {offsetof(R, Publisher), sizeof(R::Publisher)}},
    {"City", {offsetof(R, City), sizeof(R::City)}},
    {"Abstract", {offsetof(R, Abstract), sizeof(R::Abstract)}},
    {"DOI", {}, {}, &I::Doi},
    {"PMID", {}, {}, &I::Pmid},
    {"URL", {}, {}, &I::Url},
    {"Key", {}, {}, &I::Key},
}};

const FieldRow& RowOf(MergeField field) { return kRows[static_cast<std::size_t>(field)]; }

const char* BytesOf(const ReferenceRecord& record) { return reinterpret_cast<const char*>(&record); }

void CopySpan(ReferenceRecord& to, const ReferenceRecord& from, Span span) {
    if (span.size > 0)
        std::memcpy(reinterpret_cast<char*>(&to) + span.offset, BytesOf(from) + span.offset, span.size);
}

}  // namespace

bool SameReference(const StoredReference& a, const StoredReference& b) {
    return std::memcmp(&a.record, &b.record, sizeof(ReferenceRecord)) == 0 && a.ids == b.ids;
}

const char* MergeFieldName(MergeField field) { return RowOf(field).name; }

std::string MergeFieldText(const StoredReference& reference, MergeField field) {
    const FieldRow& row = RowOf(field);
    if (row.id) return reference.ids.*row.id;
    const char* bytes = BytesOf(reference.record) + row.span.offset;
    // A field without its NUL is read to its end, as every field is.
    return std::string(bytes, strnlen(bytes, row.span.size - 1));
}

StoredReference MergedReference(const StoredReference& first, const StoredReference& second,
                                const MergeChoice& choice) {
    StoredReference merged = first;
    for (std::size_t i = 0; i < kMergeFieldCount; ++i) {
        if (choice[i] != MergeSide::Second) continue;
        const FieldRow& row = kRows[i];
        if (row.id) {
            merged.ids.*row.id = second.ids.*row.id;
        } else {
            CopySpan(merged.record, second.record, row.span);
            CopySpan(merged.record, second.record, row.copy);
        }
    }
    return merged;
}

MergeDialog::MergeDialog(long firstNumber, const StoredReference& first, long secondNumber,
                         const StoredReference& second)
    : firstNumber_(firstNumber), secondNumber_(secondNumber), first_(first), second_(second) {
    for (std::size_t i = 0; i < kMergeFieldCount; ++i) {
        auto field = static_cast<MergeField>(i);
        std::string mine = MergeFieldText(first_, field), theirs = MergeFieldText(second_, field);
        if (mine.empty() && theirs.empty()) continue;
        rows_.push_back(field);
        choice_[i] = mine.empty() ? MergeSide::Second : MergeSide::First;
    }
}

std::string MergeDialog::Heading(MergeSide side) const {
    return "Record " + std::to_string((side == MergeSide::First ? firstNumber_ : secondNumber_) + 1);
}

std::string MergeDialog::ButtonText(MergeField field, MergeSide side) const {
    std::string text = MergeFieldText(side == MergeSide::First ? first_ : second_, field);
    return text.empty() ? kEmptyText : text;
}

bool MergeDialog::Same(MergeField field) const {
    return MergeFieldText(first_, field) == MergeFieldText(second_, field);
}

MergeSide MergeDialog::Chosen(MergeField field) const { return choice_[static_cast<std::size_t>(field)]; }

void MergeDialog::Choose(MergeField field, MergeSide side) {
    choice_[static_cast<std::size_t>(field)] = side;
}

void MergeDialog::Merge() {
    accepted_ = true;
    Close();
}

}  // namespace core
