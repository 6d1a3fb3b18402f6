#pragma once
// Moving many records between (or inside) record files in large blocks: a database
// of 32767 records is 145 MB, far too much to move one record per read and write.

#include <functional>

#include "record/RecordFile.h"

namespace record {

// Records read or moved at once: large reads keep a pass over a big file close to the
// speed of the disk without holding much of it in memory.
inline constexpr long kRecordsPerBlock = 256;

// Copies records [first, first + count) of `from` to `to` starting at record `at`,
// in ascending order, so moving records towards the start of the same file is safe.
// After each block, `moved(begin, end)` gets the target numbers written so far in it.
void CopyRecords(const RecordFile& from, long first, long count, RecordFile& to, long at,
                 const std::function<void(long begin, long end)>& moved = {});

}  // namespace record
