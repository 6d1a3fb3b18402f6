#include "search/Find.h"

#include "core/EditingCommands.h"
#include "platform/WaitCursor.h"
#include "search/DatabaseSearch.h"

namespace search {

FindDialog::FindDialog(FindState& find, core::EditingState& editing, platform::Port& port)
    : find_(find),
      editing_(editing),
      port_(port),
      setUp_{find.LastExpression, find.CaseSensitive, find.SearchAbstract} {}

long FindDialog::FirstRecordToExamine() const { return find_.RepeatFlag ? find_.LastFoundRecord + 1L : 0L; }

void FindDialog::Find(const FindValues& typed) {
    std::string expression = typed.Expression.substr(0, kMaxExpressionLength);
    find_.RepeatFlag = expression == find_.LastExpression;
    find_.LastExpression = expression;
    find_.CaseSensitive = typed.CaseSensitive;
    find_.SearchAbstract = typed.SearchAbstract;
    Close();

    // The hourglass stays up through the "Sorry, Not found" box.
    platform::WaitCursor wait(port_.cursor);
    DatabaseSearch search(*editing_.database, expression,
                          {.CaseSensitive = find_.CaseSensitive, .SearchAbstract = find_.SearchAbstract});
    SearchResult result = search.FindFrom(FirstRecordToExamine());
    if (result.unbalanced) port_.messages.Beep();
    if (result.hit) {
        ShowHit(*result.hit);
    } else {
        port_.messages.Show(kNotFound, kNotFoundCaption, platform::Buttons::Ok);
    }
}

// The hit takes the window once what it held is saved or dropped; a hit the user
// stayed away from is found again by the next Find.
void FindDialog::ShowHit(long n) {
    if (core::AskSaveChanges(editing_, port_) == core::ItemFate::Kept) return;
    find_.LastFoundRecord = n;
    editing_.CurrentRecord = n;
    core::ShowRecord(editing_, port_);
}

void RunFind(FindState& find, core::EditingState& editing, platform::Port& port) {
    if (!editing.DatabaseOpen()) {
        port.messages.Show(kNoFileOpen, kNoFileOpenCaption, platform::Buttons::Ok);
        return;
    }
    FindDialog dialog(find, editing, port);
    port.dialogs.Run(dialog);
    // Whichever button ended the dialog: a new item's "NEW" gives way to the number
    // of the current stored record.
    core::ShowPosition(editing, port.view, editing.CurrentRecord);
}

}  // namespace search
