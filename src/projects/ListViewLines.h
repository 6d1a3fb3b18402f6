#pragma once
// The lines of the list window: one per record of a database, in the list's
// alphabetical order, so that the references of one first author stand together.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Port.h"
#include "record/RecordBlocks.h"
#include "record/ReferenceRecord.h"

namespace projects {

// The line (core::ListViewLine) of every record of the database, numbered from 0, in the list's order: the
// texts in the order a reader expects of their letters (an accented letter with its
// base letter, letter case aside), then the texts as stored, then the record
// numbers, so that every run and every program showing the list puts the lines in
// the same places.
// Only the database is read; a failure to read it throws IoError.
std::vector<platform::ListLine> SortedListLines(const record::RecordSource& database);

// Where typing in the list goes: the first line that begins with `prefix`, letter
// case aside as in the list's order; nothing when no line does.
std::optional<std::size_t> FirstLineStartingWith(const std::vector<platform::ListLine>& lines,
                                                 std::string_view prefix);

}  // namespace projects
