#pragma once
// What a word processor asks of the running program while its user writes: references
// found by a search, citations and a bibliography in the chosen style, a fingerprint that
// finds a reference again after records moved, and the style itself. Nothing here
// touches what the main window shows, what was typed or the new item; only choosing the
// style changes the style box, as the user's choice does. Texts are ANSI; record
// numbers count from 1, as the program shows them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EditingState.h"
#include "platform/Port.h"
#include "styles/StyleState.h"

namespace shell {

enum class CitingError {
    None,
    NoDatabase,    // no database is open
    NoSuchRecord,  // the number is not a record of the database, or nothing has the fingerprint
    NotFormatted,  // no style chosen, or the style could not format
    InvalidArgs,   // a citation form or a style name that does not exist
};

// A value, or the error that took its place and the sentence that says why.
template <class Value>
struct CitingReply {
    Value value{};
    CitingError error = CitingError::None;
    std::string message;

    bool Ok() const { return error == CitingError::None; }
};

template <class Value>
CitingReply<Value> Answered(Value value) {
    return {std::move(value), CitingError::None, {}};
}

inline constexpr std::size_t kMostSearchHits = 500;

struct SearchHit {
    long record;
    // The reference's line of the list window (RefdexView).
    std::string line;
};

// How a citation is written: "(Smith et al., 1990)" or "[1]"; "Smith et al. (1990)".
enum class CiteMode : int { Parenthetical = 0, Narrative = 1 };

// The records that Find would stop at, in their order, case ignored and without the
// abstracts, at most kMostSearchHits.
CitingReply<std::vector<SearchHit>> SearchRecords(const core::EditingState& editing,
                                                  std::string_view expression);

// The first author (up to the list's ","), the year's digits and the start of the title,
// in capitals, each run of other characters one blank: "SMITH J|1990|EFFECTS OF LIGHT".
std::string RecordFingerprint(const record::ReferenceRecord& record);
CitingReply<std::string> Fingerprint(const core::EditingState& editing, long record);
// The first record whose fingerprint is this one.
CitingReply<long> Locate(const core::EditingState& editing, std::string_view fingerprint);

// The citation of each record, as cited one after the other in a document: a numbering
// style numbers the records in the order they are first cited, and a record cited again
// keeps its number.
CitingReply<std::vector<std::string>> Citations(const core::EditingState& editing,
                                                const styles::StyleState& styles,
                                                const std::vector<long>& records, int mode);
// The reference as Export to Reference Note writes it (a numbering style numbers it by
// its place in the database), without the clipboard.
CitingReply<std::string> Format(const core::EditingState& editing, const styles::StyleState& styles,
                                long record);
// Every record once, in the style's order: as given where the style numbers its
// references (numbered so), else in the order of their texts.
CitingReply<std::vector<std::string>> Bibliography(const core::EditingState& editing,
                                                   const styles::StyleState& styles,
                                                   const std::vector<long>& records);

// The style box's styles (without "NEW STYLE"), and the chosen one (empty: none).
std::vector<std::string> StyleNames(const styles::StyleState& styles);
std::string ChosenStyle(const styles::StyleState& styles);
// Chooses the style of that name as the user chooses it in the box, which shows it.
CitingReply<bool> ChooseStyle(styles::StyleState& styles, platform::Port& port, std::string_view name);

// The open database's path made absolute, empty when none is open.
std::string DatabasePath(const core::EditingState& editing);

}  // namespace shell
