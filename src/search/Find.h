#pragma once
// Find: the next record of the open database that satisfies a search expression
// becomes the shown record. There is no separate "find next": pressing Find again
// with the same text goes on after the last hit.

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

// The dialog "Find...": the expression, two options, Find and Cancel.
enum class FindControl : int {
    FindButton = 1,
    CancelButton = 2,
    Expression = 101,
    ExpressionLabel = 102,
    OperatorsGroup = 103,
    CaseSensitive = 104,
    SearchAbstract = 105,
};

// The dialog's own texts, as shown: the legend's ampersand is a plain character.
inline constexpr const char* kFindCaption = "Find...";
inline constexpr const char* kExpressionLabel = "Find...";
inline constexpr const char* kFindButtonText = "Find";
inline constexpr const char* kCancelButtonText = "Cancel";
inline constexpr const char* kCaseSensitiveText = "Case Sensitive";
inline constexpr const char* kSearchAbstractText = "Search Abstract";
inline constexpr const char* kOperatorsHeading = "Logical Operators:";
inline constexpr const char* kAndLegend = "&      And";
inline constexpr const char* kOrLegend = "|       Or";
inline constexpr const char* kNotLegend = "!       Not";

inline constexpr const char* kNotFound = "Sorry, Not found";
inline constexpr const char* kNotFoundCaption = "Find";
inline constexpr const char* kNoFileOpen = "Sorry, No File Open";
inline constexpr const char* kNoFileOpenCaption = "ERROR";
// The most the expression box delivers.
inline constexpr std::size_t kMaxExpressionLength = 89;

// Run by Find, which opens it only while a database is open.
class FindDialog : public platform::DialogLogic {
public:
    FindDialog(FindState& find, core::EditingState& editing, platform::Port& port);

    // Set-up: the last expression, and the options of the last search.
    const std::string& Expression() const { return expression_; }
    bool CaseSensitive() const { return caseSensitive_; }
    bool SearchAbstract() const { return searchAbstract_; }
    // A refilled expression opens with its first characters selected and the caret
    // at the start: the selection runs from the anchor back to the caret.
    bool SelectsOnOpen() const { return !expression_.empty(); }
    static constexpr int kSelectionAnchor = 5;
    static constexpr int kSelectionCaret = 0;

    // What the user types and ticks.
    void SetExpression(std::string_view text) { expression_ = text; }
    void SetCaseSensitive(bool on) { caseSensitive_ = on; }
    void SetSearchAbstract(bool on) { searchAbstract_ = on; }

    // Button 1: closes the dialog and searches; a hit becomes the shown record.
    void Find();

private:
    long FirstRecordToExamine() const;
    void ShowHit(long n);

    FindState& find_;
    core::EditingState& editing_;
    platform::Port& port_;
    std::string expression_;
    bool caseSensitive_;
    bool searchAbstract_;
};

// Command 156 (menu "Find...", toolbar button, F3).
void Find(FindState& find, core::EditingState& editing, platform::Port& port);

}  // namespace search
