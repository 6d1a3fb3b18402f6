#pragma once
// The style editor: Edit Style... (402) opens it on the chosen style, or on a blank
// new style when "NEW STYLE" is chosen; Save overwrites the style or appends the new
// one and brings the style box up to date. Styles are never deleted.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/Port.h"
#include "record/FixedText.h"
#include "styles/StyleRecord.h"
#include "styles/StyleState.h"

namespace styles {

inline constexpr const char* kCslNotEditable =
    "A CSL style is not edited here: the style editor edits the style records of the style file.";

// The checked button of a group of two, or none.
enum class Pick { None, First, Second };
enum class Joiner { None, And /* 131 */, Ampersand /* 231 */ };

// The number at the start of the first three characters of a number box, after
// leading blanks; 0 when there is none.
int NumberBoxValue(const std::string& text);

// What the dialog's controls hold.
struct StyleEditorValues {
    std::string StyleName;    // 40 characters are kept
    int FirstAuthorForm = 0;  // the form 1-6 of the checked radio; 0: none
    int MiddleAuthorForm = 0;
    int LastAuthorForm = 0;
    Joiner LastAuthorJoiner = Joiner::None;
    std::string EtAlAfter = "3";
    std::string EtAlText = kDefaultEtAlText;  // 10 characters are kept
    std::string EtAlIfMoreThan = "3";
    Pick Pages = Pick::None;    // "First Page" / "Full Range"
    Pick Journal = Pick::None;  // "Abbreviated" / "Full Name"
    bool Periods = false;
    Pick Year = Pick::None;                         // "1990" / "(1990)"
    std::string Descriptor = kDefaultDescriptor;    // 30 characters are kept
    std::string BookDescriptor;                     // 30 characters are kept
    std::string InTextStyle = kDefaultInTextStyle;  // 8 characters are kept
};

// A group of two radio buttons standing for a Pick.
struct PickControls {
    platform::Control group, first, second;
};

class StyleEditorDialog : public platform::Dialog<StyleEditorDialog> {
public:
    static constexpr platform::DialogKind kKind = platform::DialogKind::StyleEditor;
    static constexpr platform::DialogTitle kTitle{"STYLEEDIT", "Style Editor"};
    static constexpr platform::Control kSaveButton{1, "Save"};
    static constexpr platform::Control kStyleNameLabel{101, "Style Name"};
    static constexpr platform::EditControl kStyleName{102, record::kCapacity<&StyleRecord::StyleName>};
    // An author group's radio buttons follow its id, one per name form 1 to 6.
    static constexpr platform::Control kFirstAuthorGroup{103, "First Author"};
    static constexpr platform::Control kMiddleAuthorsGroup{117, "Middle Authors"};
    static constexpr platform::Control kLastAuthorGroup{124, "Last Author"};
    static constexpr std::array<const char*, 6> kNameForms = {"Smith JM",    "Smith J.M.", "Smith, JM",
                                                              "Smith, J.M.", "JM Smith",   "J.M. Smith"};
    static constexpr platform::Control kJoinerGroup{113};
    // A button shows "&&" as one ampersand.
    static constexpr platform::Control kJoinerAnd{131, "and Smith JM"};
    static constexpr platform::Control kJoinerAmpersand{231, "&& Smith JM"};
    static constexpr platform::Control kEtAlGroup{135};
    // A number box reads its first three characters.
    static constexpr std::size_t kNumberBoxDigits = 3;
    static constexpr platform::EditControl kEtAlAfter{110, kNumberBoxDigits};
    static constexpr platform::EditControl kEtAlText{112, record::kCapacity<&StyleRecord::EtAlText>};
    static constexpr platform::EditControl kEtAlIfMoreThan{133, kNumberBoxDigits};
    static constexpr platform::Control kEtAlAfterLabel{115, "ET AL after author "};
    static constexpr platform::Control kWrittenAsLabel{111, "written as"};
    static constexpr platform::Control kIfMoreThanLabel{132, "if more than"};
    static constexpr platform::Control kAuthorsLabel{134, "authors"};
    static constexpr PickControls kPagesGroup{{144, "Pages"}, {145, "First Page"}, {146, "Full Range"}};
    static constexpr PickControls kJournalGroup{{138, "Journal"}, {139, "Abbreviated"}, {140, "Full Name"}};
    static constexpr PickControls kYearGroup{{141, "Year"}, {142, "1990"}, {143, "(1990)"}};
    static constexpr platform::Control kPeriods{151, "Periods"};
    static constexpr platform::Control kDescriptorLabel{147, "Style Descriptor"};
    static constexpr platform::EditControl kDescriptor{148, record::kCapacity<&StyleRecord::Descriptor>};
    static constexpr platform::Control kBookDescriptorLabel{149, "Book Reference Style"};
    static constexpr platform::EditControl kBookDescriptor{150,
                                                           record::kCapacity<&StyleRecord::BookDescriptor>};
    static constexpr platform::Control kInTextStyleLabel{153, "InText Style"};
    static constexpr platform::EditControl kInTextStyle{152, record::kCapacity<&StyleRecord::InTextStyle>};

    // For a new style every control keeps its initial value; otherwise the controls
    // show `style`.
    StyleEditorDialog(bool newStyle, const StyleRecord& style);

    const StyleEditorValues& SetUpValues() const { return setUp_; }
    // Builds the record from the controls and closes.
    void Save(const StyleEditorValues& chosen);
    // The record Save built; nothing after Cancel.
    const std::optional<StyleRecord>& Saved() const { return saved_; }

private:
    void ShowStyle(const StyleRecord& style);

    StyleEditorValues setUp_;
    StyleRecord edited_;
    std::optional<StyleRecord> saved_;
};

// Command 402.
void EditStyle(StyleState& state, platform::Port& port);

}  // namespace styles
