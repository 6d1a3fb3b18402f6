#pragma once
// Moving many records between (or inside) record files in large blocks (RecordBlocks).

#include <functional>

#include "record/RecordBlocks.h"
#include "record/RecordFile.h"

namespace record {

// Copies records [first, first + count) of `from` to `to` starting at record `at`,
// in ascending order, so moving records towards the start of the same file is safe.
// After each block, `moved(begin, end)` gets the target numbers written so far in it.
void CopyRecords(const RecordFile& from, long first, long count, RecordFile& to, long at,
                 const std::function<void(long begin, long end)>& moved = {});

}  // namespace record
