#include "record/RecordMoves.h"

#include <algorithm>
#include <vector>

namespace record {

void CopyRecords(const RecordFile& from, long first, long count, RecordFile& to, long at,
                 const std::function<void(long begin, long end)>& moved) {
    std::vector<char> block(static_cast<std::size_t>(std::min(count, kRecordsPerBlock)) * from.RecordSize());
    for (long done = 0; done < count;) {
        long n = std::min(kRecordsPerBlock, count - done);
        from.ReadBlock(first + done, n, block.data());
        to.WriteBlock(at + done, n, block.data());
        if (moved) moved(at + done, at + done + n);
        done += n;
    }
}

}  // namespace record
