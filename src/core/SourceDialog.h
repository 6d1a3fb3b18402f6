#pragma once
// The logic of the Citation Source dialog (SOURCE): it edits the source fields of
// the item in the main window and decides whether the reference is a book.

#include <cstddef>
#include <string>

#include "core/EditingState.h"
#include "platform/Port.h"
#include "record/Identifiers.h"
#include "record/ReferenceRecord.h"

namespace core {

// The texts of the dialog's boxes and its "Book Reference" box.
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
    // The identifiers, kept beside the record.
    std::string Doi{};
    std::string Pmid{};
    std::string Url{};
    std::string Key{};
};

class SourceDialog : public platform::Dialog<SourceDialog> {
public:
    static constexpr platform::DialogKind kKind = platform::DialogKind::Source;
    static constexpr platform::DialogTitle kTitle{"SOURCE", "Citation Source"};
    // Each box takes its field's capacity, so typing is limited to what is stored
    // and OK never cuts an imported text.
    static constexpr platform::EditControl kYear{106, record::kCapacity<&record::ReferenceRecord::Year>};
    static constexpr platform::EditControl kJournalOrBook{
        107, record::kCapacity<&record::ReferenceRecord::Journal>};
    static constexpr platform::EditControl kVolume{108, record::kCapacity<&record::ReferenceRecord::Volume>};
    static constexpr platform::EditControl kIssue{109, record::kCapacity<&record::ReferenceRecord::Issue>};
    static constexpr platform::EditControl kPages{110, record::kCapacity<&record::ReferenceRecord::Pages>};
    static constexpr platform::EditControl kEditor{112, record::kCapacity<&record::ReferenceRecord::Editor>};
    static constexpr platform::EditControl kPublisher{113,
                                                      record::kCapacity<&record::ReferenceRecord::Publisher>};
    static constexpr platform::EditControl kCity{116, record::kCapacity<&record::ReferenceRecord::City>};
    static constexpr platform::Control kBookReference{117, "Book Reference"};
    static constexpr platform::Control kYearLabel{101, "Year"};
    static constexpr platform::Control kJournalOrBookLabel{102, "Journal or Book"};
    static constexpr platform::Control kVolumeLabel{103, "Volume"};
    static constexpr platform::Control kIssueLabel{104, "Issue"};
    static constexpr platform::Control kPagesLabel{105, "Pages"};
    static constexpr platform::Control kEditorLabel{111, "Editor"};
    static constexpr platform::Control kPublisherLabel{114, "Publisher"};
    static constexpr platform::Control kCityLabel{115, "City"};
    static constexpr platform::EditControl kDoi{118, record::kDoiCapacity};
    static constexpr platform::EditControl kPmid{119, record::kPmidCapacity};
    static constexpr platform::EditControl kUrl{120, record::kUrlCapacity};
    static constexpr platform::EditControl kKey{121, record::kKeyCapacity};
    static constexpr platform::Control kDoiLabel{122, "DOI"};
    static constexpr platform::Control kPmidLabel{123, "PMID"};
    static constexpr platform::Control kUrlLabel{124, "URL"};
    static constexpr platform::Control kKeyLabel{125, "Key"};
    static constexpr platform::Control kOpenDoi{126, "Open DOI"};
    static constexpr platform::Control kOpenUrl{127, "Open URL"};

    SourceDialog(EditingState& state, platform::Port& port);

    // Set-up: the stored record's source, or empty boxes for a new item.
    const SourceBoxes& SetUpValues() const { return setUp_; }
    // OK with the boxes' texts as typed; Cancel is inherited. Identifiers the reference may
    // not take (a key another reference holds, a PMID that is not digits) are refused with
    // the reason, and the dialog stays open.
    void Ok(const SourceBoxes& boxes);
    // The DOI's page (https://doi.org/...) or the address, as typed, in the desktop's
    // browser. Only a web address (http, https) is opened: an address of another kind, which
    // a download may carry, could open a program or a file.
    void OpenDoi(const std::string& doi);
    void OpenUrl(const std::string& url);

private:
    EditingState& state_;
    platform::Port& port_;
    SourceBoxes setUp_;
};

// 163, the "Source" button of the main window: runs the dialog.
void RunSourceDialog(EditingState& state, platform::Port& port);

}  // namespace core
