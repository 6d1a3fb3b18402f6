#include "projects/ProjectState.h"

#include <algorithm>
#include <vector>

#include "core/RecordMoves.h"

namespace projects {

void ForEachRecord(const core::RecordFile& file,
                   const std::function<void(long k, const core::ReferenceRecord& record)>& visit) {
    long count = file.Count();
    std::vector<core::ReferenceRecord> block(
        static_cast<std::size_t>(std::min(count, core::kRecordsPerBlock)));
    for (long first = 0; first < count; first += core::kRecordsPerBlock) {
        long n = std::min(core::kRecordsPerBlock, count - first);
        file.ReadBlock(first, n, block.data());
        for (long i = 0; i < n; ++i) visit(first + i, block[static_cast<std::size_t>(i)]);
    }
}

}  // namespace projects
