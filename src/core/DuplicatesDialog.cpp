#include "core/DuplicatesDialog.h"

#include <algorithm>
#include <utility>

#include "core/EditingCommands.h"
#include "core/ListViewLine.h"
#include "core/RecordOperations.h"
#include "platform/WaitCursor.h"

namespace core {
namespace {

StoredReference ReadStored(const record::RecordSource& source, long n) {
    StoredReference reference;
    reference.record = source.ReadRecord(n);
    source.ReadIdentifiers(n, 1, &reference.record, &reference.ids);
    return reference;
}

std::vector<ListedPair> ListPairsWaiting(const record::ReferenceDatabase& database,
                                         platform::Cursor& cursor) {
    platform::WaitCursor waiting(cursor);
    return ListDuplicatePairs(database);
}

}  // namespace

std::vector<ListedPair> ListDuplicatePairs(const record::ReferenceDatabase& database) {
    std::vector<DuplicatePair> pairs = DuplicatePairs(database);
    // A reference of several pairs is read once, and the reads go through the file in order.
    std::vector<long> named;
    named.reserve(pairs.size() * 2);
    for (const DuplicatePair& pair : pairs) named.insert(named.end(), {pair.first, pair.second});
    std::sort(named.begin(), named.end());
    named.erase(std::unique(named.begin(), named.end()), named.end());
    std::vector<std::string> lines;
    lines.reserve(named.size());
    for (long n : named) lines.push_back(ListViewLine(database.ReadRecord(n)));
    auto lineOf = [&](long n) {
        return lines[static_cast<std::size_t>(std::lower_bound(named.begin(), named.end(), n) -
                                              named.begin())];
    };

    std::vector<ListedPair> listed;
    listed.reserve(pairs.size());
    for (const DuplicatePair& pair : pairs) listed.push_back({pair, lineOf(pair.first), lineOf(pair.second)});
    return listed;
}

DuplicatesDialog::DuplicatesDialog(EditingState& state, platform::Port& port, std::vector<ListedPair> pairs,
                                   std::function<void()> refreshListView)
    : state_(state), port_(port), pairs_(std::move(pairs)), refreshListView_(std::move(refreshListView)) {}

std::string DuplicatesDialog::CountText() const {
    return std::to_string(pairs_.size()) + (pairs_.size() == 1 ? " pair" : " pairs") + " of duplicates";
}

void DuplicatesDialog::Merge(std::size_t index) {
    if (index >= pairs_.size()) return;
    if (const std::string& why = state_.database->ReadOnlyReason(); !why.empty()) {
        ShowWhyReadOnly(why, port_.messages);
        return;
    }
    current_ = index;
    const ListedPair listed = pairs_[index];
    StoredReference first, second;
    if (!ReadPair(listed, first, second)) return;
    MergeDialog merge(listed.pair.first, first, listed.pair.second, second);
    port_.dialogs.Run(merge);
    if (!merge.Accepted()) return;
    // The window moves to the merged reference, so the item in it is saved or dropped first,
    // as Go To asks.
    if (AskSaveChanges(state_, port_) == ItemFate::Kept) return;

    port_.status.Show(kFindDuplicatesCaption, "Merging...", 5);
    bool merged = MergeStoredPair(*state_.database, listed.pair, first, second, merge.Merged(),
                                  RemovalProgress(port_.status));
    port_.status.Close();
    if (!merged) {
        ChangedSinceListed();
        return;
    }
    state_.CurrentRecord = listed.pair.first;
    ShowRecord(state_, port_);
    if (refreshListView_) refreshListView_();
    ListAgain();
}

bool DuplicatesDialog::ReadPair(const ListedPair& listed, StoredReference& first, StoredReference& second) {
    const record::ReferenceDatabase& database = *state_.database;
    if (listed.pair.second < database.RecordCount()) {
        first = ReadStored(database, listed.pair.first);
        second = ReadStored(database, listed.pair.second);
        if (ListViewLine(first.record) == listed.firstLine &&
            ListViewLine(second.record) == listed.secondLine)
            return true;
    }
    ChangedSinceListed();
    return false;
}

void DuplicatesDialog::ChangedSinceListed() {
    port_.messages.Show(kChangedSinceListedText, kFindDuplicatesCaption, platform::Buttons::Ok,
                        platform::Icon::Exclamation);
    ListAgain();
}

void DuplicatesDialog::ListAgain() {
    pairs_ = ListPairsWaiting(*state_.database, port_.cursor);
    if (pairs_.empty()) {
        Close();
        return;
    }
    current_ = std::min(current_, pairs_.size() - 1);
}

bool MergeStoredPair(record::ReferenceDatabase& database, const DuplicatePair& pair,
                     const StoredReference& shownFirst, const StoredReference& shownSecond,
                     const StoredReference& merged, const std::function<void(long begin, long end)>& moved) {
    // Read under the change's lock: no other copy writes between the check and the merge.
    auto change = database.BeginChange();
    if (pair.second >= database.RecordCount()) return false;
    if (!SameReference(ReadStored(database, pair.first), shownFirst) ||
        !SameReference(ReadStored(database, pair.second), shownSecond))
        return false;
    database.WriteWithIdentifiers(pair.first, merged.record, merged.ids);
    database.Remove(pair.second, moved);
    change->Commit();
    return true;
}

void FindDuplicates(EditingState& state, platform::Port& port, const std::function<void()>& refreshListView) {
    if (RefuseWithoutDatabase(state, port.messages)) return;
    std::vector<ListedPair> pairs = ListPairsWaiting(*state.database, port.cursor);
    if (pairs.empty()) {
        port.messages.Show(kNoDuplicatesText, kFindDuplicatesCaption, platform::Buttons::Ok);
        return;
    }
    DuplicatesDialog dialog(state, port, std::move(pairs), refreshListView);
    port.dialogs.Run(dialog);
}

}  // namespace core
