#pragma once
// Batch Convert (706): a file of references in the special format becomes a text file
// of formatted references, each stored in the database as the exchange stores it.

#include "core/EditingState.h"
#include "platform/Port.h"
#include "styles/StyleState.h"

namespace formats {

inline constexpr const char* kBatchCaption = "Batch Convert";
inline constexpr const char* kBatchQuestion =
    "References to Convert MUST be in REFDEXOR special format!\r\n"
    "                           Do you wish to continue? ";
inline constexpr const char* kBatchOutputPattern = "*.txt";

void BatchConvert(core::EditingState& editing, styles::StyleState& styles, platform::Port& port);

}  // namespace formats
