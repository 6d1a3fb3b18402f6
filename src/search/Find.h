#pragma once
// Find: the next record of the open database that satisfies a search expression
// becomes the shown record. There is no separate "find next": pressing Find again
// with the same text goes on after the last hit.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/EditingState.h"
#include "platform/Port.h"

namespace search {

// Lives as long as the main window; opening another database keeps it.
struct FindState {
    // Exactly as typed, before any upper-casing.
    std::string LastExpression;
    bool RepeatFlag = false;
    long LastFoundRecord = 0;
    bool CaseSensitive = false;
    bool SearchAbstract = false;
};

inline constexpr const char* kNotFound = "Sorry, Not found";
inline constexpr const char* kNotFoundCaption = "Find";
inline constexpr const char* kNoFileOpen = "Sorry, No File Open";
inline constexpr const char* kNoFileOpenCaption = "ERROR";
// The most the expression box delivers.
inline constexpr std::size_t kMaxExpressionLength = 89;

// What the dialog's controls hold: the expression as typed and the two options.
struct FindValues {
    std::string Expression;
    bool CaseSensitive = false;
    bool SearchAbstract = false;
};

// Run by Find, which opens it only while a database is open.
class FindDialog : public platform::Dialog<FindDialog> {
public:
    static constexpr platform::DialogKind kKind = platform::DialogKind::Find;
    static constexpr platform::DialogTitle kTitle{"FINDDLG", "Find..."};
    static constexpr platform::Control kFindButton{1, "Find"};
    static constexpr platform::EditControl kExpression{101, kMaxExpressionLength};
    static constexpr platform::Control kExpressionLabel{102, "Find..."};
    static constexpr platform::Control kOperatorsGroup{103};
    static constexpr platform::Control kCaseSensitive{104, "Case Sensitive"};
    static constexpr platform::Control kSearchAbstract{105, "Search Abstract"};
    // The legend of the operators group, as shown: the ampersand is a plain character.
    static constexpr const char* kOperatorsHeading = "Logical Operators:";
    static constexpr std::array<const char*, 3> kOperatorsLegend = {"&      And", "|       Or",
                                                                    "!       Not"};

    FindDialog(FindState& find, core::EditingState& editing, platform::Port& port);

    // Set-up: the last expression, and the options of the last search.
    const FindValues& SetUpValues() const { return setUp_; }
    // A refilled expression opens with its first characters selected and the caret
    // at the start: the selection runs from the anchor back to the caret.
    bool SelectsOnOpen() const { return !setUp_.Expression.empty(); }
    static constexpr int kSelectionAnchor = 5;
    static constexpr int kSelectionCaret = 0;

    // Closes the dialog and searches for what was typed; a hit becomes the shown record.
    void Find(const FindValues& typed);

private:
    long FirstRecordToExamine() const;
    void ShowHit(long n);

    FindState& find_;
    core::EditingState& editing_;
    platform::Port& port_;
    FindValues setUp_;
};

// Command 156 (menu "Find...", toolbar button, F3).
void RunFind(FindState& find, core::EditingState& editing, platform::Port& port);

}  // namespace search
