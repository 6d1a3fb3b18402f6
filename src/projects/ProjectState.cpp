#include "projects/ProjectState.h"

#include <algorithm>
#include <vector>

#include "record/RecordMoves.h"

namespace projects {

void ForEachRecord(const record::RecordFile& file,
                   const std::function<void(long k, const record::ReferenceRecord& record)>& visit) {
    long count = file.Count();
    std::vector<record::ReferenceRecord> block(
        static_cast<std::size_t>(std::min(count, record::kRecordsPerBlock)));
    for (long first = 0; first < count; first += record::kRecordsPerBlock) {
        long n = std::min(record::kRecordsPerBlock, count - first);
        file.ReadBlock(first, n, block.data());
        for (long i = 0; i < n; ++i) visit(first + i, block[static_cast<std::size_t>(i)]);
    }
}

}  // namespace projects
