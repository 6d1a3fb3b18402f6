/*
 * Copies a run of records block by block through one reused buffer, reporting each block once
 * written.
 */
#include "record/RecordMoves.h"

#include <algorithm>
#include <vector>

namespace record {

void CopyRecords(const RecordFile& from, long first, long count, RecordFile& to, long at,
                 const std::function<void(long begin, long end)>& moved) {
    std::vector<char> block(static_cast<std::size_t>(std::min(count, kRecordsPerBlock)) * from.RecordSize());
    ForEachBlock(first, count, [&](long begin, long n) {
        // With first 10 and at 4, the block beginning at 30 lands at 24.
        long target = at + (begin - first);
        from.ReadBlock(begin, n, block.data());
        to.WriteBlock(target, n, block.data());
        if (moved) moved(target, target + n);
    });
}

}  // namespace record
