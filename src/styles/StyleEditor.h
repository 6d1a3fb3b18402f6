#pragma once
// The style editor: Edit Style... (402) opens it on the chosen style, or on a blank
// new style when "NEW STYLE" is chosen; Save overwrites the style or appends the new
// one and brings the style box up to date. Styles are never deleted.

#include <optional>
#include <string>

#include "platform/Port.h"
#include "styles/StyleRecord.h"
#include "styles/StyleState.h"

namespace styles {

// The dialog's controls and their ids. The values live in StyleEditorDialog's
// public members; the platform shows them and writes back what the user changes.
enum class StyleEditorControl : int {
    StyleName = 102,
    FirstAuthorGroup = 103,    // radio 104-109: forms 1-6
    Joiners = 113,             // radio 131 "and Smith JM", 231 "&& Smith JM"
    MiddleAuthorsGroup = 117,  // radio 118-123
    LastAuthorGroup = 124,     // radio 125-130
    EtAlAfter = 110,
    EtAlText = 112,
    EtAlIfMoreThan = 133,
    Journal = 138,  // radio 139 "Abbreviated", 140 "Full Name"
    Year = 141,     // radio 142 "1990", 143 "(1990)"
    Pages = 144,    // radio 145 "First Page", 146 "Full Range"
    Descriptor = 148,
    BookDescriptor = 150,
    Periods = 151,
    InTextStyle = 152,
};

// The checked button of a group of two, or none.
enum class Pick { None, First, Second };
enum class Joiner { None, And /* 131 */, Ampersand /* 231 */ };

// The number at the start of the first three characters of a number box, after
// leading blanks; 0 when there is none.
int NumberBoxValue(const std::string& text);

class StyleEditorDialog : public platform::DialogLogic {
public:
    // For a new style every control keeps its initial value; otherwise the controls
    // show `style`.
    StyleEditorDialog(bool newStyle, const StyleRecord& style);

    // Button 1: builds the record from the controls and closes.
    void Save();
    // The record Save built; nothing after Cancel.
    const std::optional<StyleRecord>& Saved() const { return saved_; }

    std::string StyleName;                          // 102, 40 characters are kept
    int FirstAuthorForm = 0;                        // the form 1-6 of the checked radio 104-109; 0: none
    int MiddleAuthorForm = 0;                       // radio 118-123
    int LastAuthorForm = 0;                         // radio 125-130
    Joiner LastAuthorJoiner = Joiner::None;         // radio 131 / 231
    std::string EtAlAfter = "3";                    // 110
    std::string EtAlText = kDefaultEtAlText;        // 112, 10 characters are kept
    std::string EtAlIfMoreThan = "3";               // 133
    Pick Pages = Pick::None;                        // 145 "First Page" / 146 "Full Range"
    Pick Journal = Pick::None;                      // 139 "Abbreviated" / 140 "Full Name"
    bool Periods = false;                           // 151
    Pick Year = Pick::None;                         // 142 "1990" / 143 "(1990)"
    std::string Descriptor = kDefaultDescriptor;    // 148, 30 characters are kept
    std::string BookDescriptor;                     // 150, 30 characters are kept
    std::string InTextStyle = kDefaultInTextStyle;  // 152, 8 characters are kept

private:
    void ShowStyle(const StyleRecord& style);

    StyleRecord edited_;
    std::optional<StyleRecord> saved_;
};

// Command 402.
void EditStyle(StyleState& state, platform::Port& port);

}  // namespace styles
