#pragma once
// The special format another program hands a reference over in: fields written as a
// header, ".", the value and "/", for example
//   $a.Smith J, Jones K/$t.Effects of light/$j.J Biol Chem/$y.1990/$v.265/$i.1/$p.123-30/
// The exchange stores such a reference and formats it in the chosen journal style;
// Batch Convert and refdexor-cli convert do the same for a file of them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EditingState.h"
#include "platform/Port.h"
#include "record/ReferenceRecord.h"
#include "styles/StyleRecord.h"
#include "styles/StyleState.h"

namespace formats {

// Every field at its capacity with its header, "/" and a line break fits; a longer text
// is refused rather than cut, so that no field is lost without a word.
inline constexpr std::size_t kSpecialTextLimit = 4096;
// The database an exchange stores into when none is open, in the current directory.
inline constexpr const char* kScratchDatabase = "tempfile.rdx";
inline constexpr const char* kUnrecognizedHeader = "Unrecognized header";
inline constexpr const char* kTooLongText =
    "The reference is longer than 4096 characters and was not converted";
inline constexpr const char* kEmptyText = "The text is empty: there is no reference to convert";
inline constexpr const char* kNotSpecialFormatText =
    "The text is not in the special format: none of its first three characters is \"$\"";
inline constexpr const char* kNotFormattedText = "The reference was stored but not formatted: ";
inline constexpr const char* kFailedText = "An I/O error ended the exchange, and Refdexor ends";
inline constexpr const char* kExchangeCaption = "Exchange";

// One of the first three characters is "$".
bool IsSpecialFormat(std::string_view text);

// Writes the fields the text names into `record`. False when a header letter is not one
// of the format's: the fields before it are set and the rest of the text is not read.
bool ParseSpecialFormat(std::string_view text, record::ReferenceRecord& record);

// A reference taken over from another program: the fields the text does not name are
// empty, so that nothing of the reference shown before (an editor making it a book, a
// year) is mixed into it. The user is told of an unrecognized header.
record::ReferenceRecord ReadExchangedRecord(std::string_view text, platform::Messages& messages);

// The database an exchanged reference goes to: the open one or, with none open, the
// scratch database, opened (and appended to) or created, which stays the database and
// names the caption. False when it may only be read (the user has been told).
bool OpenExchangeDatabase(core::EditingState& state, platform::Port& port);

// Message boxes of a call of another program, taken down instead of shown: a box would
// hold the calling program until the user answered it. A question gets the answer that
// changes nothing.
class Notices : public platform::Messages {
public:
    // The beeps go to `shown`, if any.
    Notices() = default;
    explicit Notices(platform::Messages& shown) : shown_(&shown) {}
    platform::Answer Show(std::string_view text, std::string_view, platform::Buttons buttons, platform::Icon,
                          std::optional<platform::Answer> = std::nullopt) override {
        if (!text_.empty()) text_ += "; ";
        text_ += text;
        switch (buttons) {
            case platform::Buttons::Ok:
                return platform::Answer::Ok;
            case platform::Buttons::YesNo:
                return platform::Answer::No;
            case platform::Buttons::YesNoCancel:
            case platform::Buttons::KeepMineTakeTheirsCancel:
                break;
        }
        return platform::Answer::Cancel;
    }
    void Beep() override {
        if (shown_) shown_->Beep();
    }
    const std::string& Text() const { return text_; }

private:
    platform::Messages* shown_ = nullptr;
    std::string text_;
};

enum class ExchangeOutcome {
    Converted,         // `formatted` holds the reference, also left on the clipboard
    Empty,             // no text: nothing changed
    NotSpecialFormat,  // nothing changed
    TooLong,           // refused, nothing changed
    NotStored,         // the database refused the change: nothing changed
    DatabaseFull,      // refused, nothing changed
    NotFormatted,      // stored, but the formatting refused
    Busy,              // refused while the program waits for the user in a dialog
    Failed,            // an I/O error ended the exchange, and ends the program
};

// Why a call is refused while a dialog or message box of the program is open: the
// exchange would change what the dialog is working on.
inline constexpr const char* kDialogOpenText =
    "Refdexor is waiting for an answer in one of its windows; call again when it has been closed";

struct ExchangeResult {
    ExchangeOutcome outcome;
    std::string formatted;
    // Why nothing was converted, and what the exchange had to tell the user (an
    // unrecognized header), for the calling program.
    std::string notice;
};

// The exchange: the text (ANSI) is stored as a new reference and formatted as Export
// to Reference Note formats it. The window shows it as the current record when it held
// nothing unsaved; otherwise the reference is stored aside and the user's item stays.
// The calling program waits for the result, so nothing of the exchange waits for the
// user: what a message box would say goes into the notice and the status popup.
ExchangeResult ExchangeReference(std::string_view text, core::EditingState& editing,
                                 styles::StyleState& styles, platform::Port& port);
// The same with the text the clipboard holds; the clipboard keeps it when nothing was
// converted.
ExchangeResult ExchangeClipboard(core::EditingState& editing, styles::StyleState& styles,
                                 platform::Port& port);

// The references of a file, its bytes read as a download's are (UTF-8, UTF-16 with its
// mark, a byte that is not UTF-8 as ANSI). A reference begins at a line in the special
// format and ends at an empty line, the end of the file, or a line that begins another:
// one whose first header the reference already holds (one reference a line). Its fields
// may stand on separate lines, and a value not closed by "/" goes on on the next line.
// A line outside a reference, and a reference that gives no field, are skipped and
// counted. Empty when a reference is longer than kSpecialTextLimit (`tooLong` then
// names its number, from 1).
struct BatchReferences {
    std::vector<std::string> references;
    std::size_t tooLong = 0;
    long skippedLines = 0;
};
BatchReferences SplitBatch(std::string_view text);
// The whole file of references, or nothing when it cannot be opened.
std::optional<std::string> ReadBatchFile(const std::string& fileName);

struct BatchConversion {
    // The formatted references, each followed by CR LF.
    std::string text;
    long converted = 0;
    // References that stopped at a header letter the format does not have; their
    // earlier fields are stored and formatted as the exchange keeps them.
    long unrecognized = 0;
    // The records stored, in order.
    std::vector<record::ReferenceRecord> records;
};
// "3 references converted, 2 lines skipped, 1 with an unrecognized header".
std::string BatchSummary(const BatchReferences& batch, const BatchConversion& result);
// Stores every reference as a new last record of `database`, all of them or none, without
// the text. The caller has made sure there is room for all of them.
BatchConversion StoreBatch(const std::vector<std::string>& references, record::ReferenceDatabase& database);
// StoreBatch, each reference formatted in `style`.
BatchConversion ConvertBatch(const std::vector<std::string>& references, record::ReferenceDatabase& database,
                             const styles::StyleRecord& style);

}  // namespace formats
