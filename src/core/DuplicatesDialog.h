#pragma once
// Find Duplicates (Edit menu): the pairs of references the open database holds twice, by
// the rules of an import's check (same DOI or PMID, else the same first author, year and
// title), each as the two list lines side by side. A pair chosen is merged into one
// reference, field by field as the user picks (MergeDialog): the merged reference takes the
// first one's place and the second is deleted, in one change.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/EditingState.h"
#include "core/MergeDialog.h"
#include "core/ReferenceIndex.h"
#include "platform/Port.h"

namespace core {

// A pair as the dialog lists it; the numbers count from 0.
struct ListedPair {
    DuplicatePair pair;
    std::string firstLine;
    std::string secondLine;
};
// Every pair of the database with the lines of its two references.
std::vector<ListedPair> ListDuplicatePairs(const record::ReferenceDatabase& database);

inline constexpr const char* kFindDuplicatesCaption = "Find Duplicates";
inline constexpr const char* kNoDuplicatesText = "No duplicates found.";
inline constexpr const char* kChangedSinceListedText =
    "The database was changed by another program since its duplicates were listed. Nothing was "
    "merged; the pairs are listed again.";

class DuplicatesDialog : public platform::Dialog<DuplicatesDialog> {
public:
    static constexpr platform::DialogKind kKind = platform::DialogKind::Duplicates;
    static constexpr platform::DialogTitle kTitle{"DUPLICATES", kFindDuplicatesCaption};
    static constexpr platform::Control kList{101};
    // "3 pairs of duplicates"
    static constexpr platform::Control kCount{102};
    static constexpr platform::Control kMerge{103, "Merge..."};
    static constexpr platform::Control kClose{platform::kCancelButton.id, "Close"};
    // The list's columns: each reference's number and line, then why they are one.
    static constexpr std::array<const char*, 5> kColumns = {"No.", "Reference", "No.", "Duplicate", "Why"};

    // Only with a database open that holds duplicates: the command sees to both.
    DuplicatesDialog(EditingState& state, platform::Port& port, std::vector<ListedPair> pairs,
                     std::function<void()> refreshListView);

    const std::vector<ListedPair>& Pairs() const { return pairs_; }
    std::string CountText() const;
    // The pair to select: the one merged last stands where the next one now is.
    std::size_t Current() const { return current_; }

    // Merge... (the default button, Return, a double click) on pair `index`: its references
    // are read again, shown side by side in the merge dialog, and merged as chosen there.
    // The list is made again afterwards, and the dialog ends when no pair is left.
    void Merge(std::size_t index);

private:
    // The database holds the references the pair listed, read now; false (after telling
    // the user and listing the pairs again) when it no longer does.
    bool ReadPair(const ListedPair& listed, StoredReference& first, StoredReference& second);
    void ChangedSinceListed();
    void ListAgain();

    EditingState& state_;
    platform::Port& port_;
    std::vector<ListedPair> pairs_;
    std::function<void()> refreshListView_;
    std::size_t current_ = 0;
};

// Writes `merged` over record `first` and deletes record `second`, in one change, while the
// two still hold `shownFirst` and `shownSecond` (read again inside the change, so that
// another program's change in between is seen); false, with nothing written, when they do
// not. `moved` is told of the records the deletion moves.
bool MergeStoredPair(record::ReferenceDatabase& database, const DuplicatePair& pair,
                     const StoredReference& shownFirst, const StoredReference& shownSecond,
                     const StoredReference& merged,
                     const std::function<void(long begin, long end)>& moved = {});

// 213: lists the pairs, or says that there are none. `refreshListView` fills the list
// window again after a merge, when one is open.
void FindDuplicates(EditingState& state, platform::Port& port,
                    const std::function<void()>& refreshListView = {});

}  // namespace core
