#pragma once
// In-text citations, "(Smith, 1987)" and "Smith (1987)", from a style's in-text
// pattern: A the author part, e the et-al text (for more than two authors), Y the
// year, "," kept only in the parenthesised form, every other character copied.

#include <optional>
#include <string>

#include "core/EditingState.h"
#include "platform/Port.h"
#include "record/ReferenceRecord.h"
#include "styles/StyleRecord.h"
#include "styles/StyleState.h"

namespace styles {

inline constexpr std::size_t kCitationLimit = record::kWorkingTextLimit;

// Nothing when the pattern is in error (an e before any A).
std::optional<std::string> FormatInTextCitation(const record::ReferenceRecord& record,
                                                const StyleRecord& style, InTextModes mode);

// Command 802: the citation of the shown reference in InTextMode, on the clipboard.
void InTextCitation(StyleState& state, const core::EditingState& editing, platform::Port& port);
// Command 803, "...(Smith, 1987)".
void InTextAuthorYear(StyleState& state, const core::EditingState& editing, platform::Port& port);
// Command 804, "...Smith (1987)".
void InTextAuthorThenYear(StyleState& state, const core::EditingState& editing, platform::Port& port);

}  // namespace styles
