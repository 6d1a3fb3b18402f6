#pragma once
// One reference as stored in a database file: 4442 bytes, twelve NUL-terminated
// ANSI text fields, no header and no gaps. The layout is the file format.

#include <cstddef>
#include <string>
#include <string_view>

#include "record/FixedText.h"

namespace record {

struct ReferenceRecord {
    char Authors[351];
    char Title[512];
    char Journal[256];
    char Year[5];
    char JournalCopy[41];
    char Volume[5];
    char Issue[5];
    char Pages[11];
    char Editor[81];
    char Publisher[61];
    char City[41];
    char Abstract[3073];
};

inline constexpr std::size_t kReferenceRecordSize = 4442;
// Record numbers are 16-bit signed throughout the program and its files.
inline constexpr int kMaxRecords = 32767;

static_assert(sizeof(ReferenceRecord) == kReferenceRecordSize);
static_assert(offsetof(ReferenceRecord, Authors) == 0);
static_assert(offsetof(ReferenceRecord, Title) == 351);
static_assert(offsetof(ReferenceRecord, Journal) == 863);
static_assert(offsetof(ReferenceRecord, Year) == 1119);
static_assert(offsetof(ReferenceRecord, JournalCopy) == 1124);
static_assert(offsetof(ReferenceRecord, Volume) == 1165);
static_assert(offsetof(ReferenceRecord, Issue) == 1170);
static_assert(offsetof(ReferenceRecord, Pages) == 1175);
static_assert(offsetof(ReferenceRecord, Editor) == 1186);
static_assert(offsetof(ReferenceRecord, Publisher) == 1267);
static_assert(offsetof(ReferenceRecord, City) == 1328);
static_assert(offsetof(ReferenceRecord, Abstract) == 1369);

// Calls visit(&ReferenceRecord::Field) for each of the twelve text fields, in the file's
// order: whatever looks at every field takes them from this one list.
template <typename Visit>
constexpr void ForEachTextField(Visit&& visit) {
    using R = ReferenceRecord;
    visit(&R::Authors), visit(&R::Title), visit(&R::Journal), visit(&R::Year), visit(&R::JournalCopy),
        visit(&R::Volume), visit(&R::Issue), visit(&R::Pages), visit(&R::Editor), visit(&R::Publisher),
        visit(&R::City), visit(&R::Abstract);
}

// A book without an editor stores this in Editor, so that it still counts as a book.
inline constexpr std::string_view kNoEditorMarker = " ";

inline bool IsBookReference(const ReferenceRecord& record) { return !FieldEmpty(record.Editor); }
// Whether the record names an editor: a book without one holds only the marker.
inline bool NamesEditor(const ReferenceRecord& record) {
    return IsBookReference(record) && FieldText(record.Editor) != kNoEditorMarker;
}

// Stores the journal (or a book's title) and its shorter copy JournalCopy, the first
// 40 characters, each cut to its field.
inline void SetJournal(ReferenceRecord& record, std::string_view journal) {
    SetField(record.Journal, journal);
    SetField(record.JournalCopy, journal);
}

// Where a year 19dd or 20dd stands alone in the text (no digit right before or after
// it), or npos.
std::size_t FindYear(std::string_view text);

inline ReferenceRecord EmptyRecord() { return ReferenceRecord{}; }

// The one-line source of a record as every display shows it.
std::string ComposeSourceLine(const ReferenceRecord& record);
// The line the Source dialog writes into the source box after OK: the stored line for
// a journal; the editor, title, year, publisher, city and pages for a book.
std::string ComposeDialogSourceLine(const ReferenceRecord& record);

}  // namespace record
