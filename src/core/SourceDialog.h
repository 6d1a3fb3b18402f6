#pragma once
// The logic of the Citation Source dialog (SOURCE): it edits the source fields of
// the item in the main window and decides whether the reference is a book.

#include <cstddef>
#include <string>

#include "core/EditingState.h"
#include "core/ReferenceRecord.h"
#include "platform/Port.h"

namespace core {

// The texts of the dialog's boxes (edit ids 106-116) and its "Book Reference" box 117.
struct SourceBoxes {
    std::string Year{};
    std::string JournalOrBook{};
    std::string Volume{};
    std::string Issue{};
    std::string Pages{};
    std::string Editor{};
    std::string Publisher{};
    std::string City{};
    bool BookReference = false;
};

// How many characters each box takes: its field's capacity, so the desktop program
// limits typing to what is stored and OK never cuts an imported text.
struct SourceBoxLimits {
    std::size_t Year = sizeof(ReferenceRecord::Year) - 1;
    std::size_t JournalOrBook = sizeof(ReferenceRecord::Journal) - 1;
    std::size_t Volume = sizeof(ReferenceRecord::Volume) - 1;
    std::size_t Issue = sizeof(ReferenceRecord::Issue) - 1;
    std::size_t Pages = sizeof(ReferenceRecord::Pages) - 1;
    std::size_t Editor = sizeof(ReferenceRecord::Editor) - 1;
    std::size_t Publisher = sizeof(ReferenceRecord::Publisher) - 1;
    std::size_t City = sizeof(ReferenceRecord::City) - 1;
};
inline constexpr SourceBoxLimits kSourceBoxLimits{};

class SourceDialog : public platform::DialogLogic {
public:
    SourceDialog(EditingState& state, platform::Port& port);

    // Set-up: the stored record's source, or empty boxes for a new item.
    const SourceBoxes& SetUpValues() const { return setUp_; }
    // Button 1 with the boxes' texts as typed; Cancel (button 2) is inherited.
    void Ok(const SourceBoxes& boxes);

private:
    EditingState& state_;
    platform::Port& port_;
    SourceBoxes setUp_;
};

// 163, the "Source" button of the main window: runs the dialog.
void RunSourceDialog(EditingState& state, platform::Port& port);

// The line the dialog writes into box 113 after OK: the stored line for a journal,
// the editor, title, year, publisher, city and pages for a book.
std::string ComposeDialogSourceLine(const ReferenceRecord& record);

}  // namespace core
