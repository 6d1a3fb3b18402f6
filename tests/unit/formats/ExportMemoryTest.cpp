// The memory an export takes, counted by this program's own operator new: a database of
// any size is written in the same few megabytes, read a block at a time.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "formats/FormatTable.h"
#include "formats/ReferenceExport.h"
#include "record/ReferenceDatabase.h"

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* Counted(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    std::size_t live = liveBytes += malloc_usable_size(block);
    for (std::size_t peak = peakBytes; live > peak && !peakBytes.compare_exchange_weak(peak, live);) {
    }
    return block;
}

void Uncounted(void* block) noexcept {
    if (block == nullptr) return;
    liveBytes -= malloc_usable_size(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Counted(size); }
void* operator new[](std::size_t size) { return Counted(size); }
void operator delete(void* block) noexcept { Uncounted(block); }
void operator delete[](void* block) noexcept { Uncounted(block); }
void operator delete(void* block, std::size_t) noexcept { Uncounted(block); }
void operator delete[](void* block, std::size_t) noexcept { Uncounted(block); }

namespace {

// The bound of a pass over a database of the largest size, 32,767 records, 145 MB.
constexpr std::size_t kExportMemoryBound = 32u << 20;
// Larger than the bound, so that holding it whole fails.
constexpr long kRecords = 8000;

// Every field full, with the signs BibTeX escapes and accented letters among plain text.
record::ReferenceRecord FullRecord(long n) {
    record::ReferenceRecord r{};
    const std::string words =
        "Smith JM, M\xFC"
        "ller H & 50% of {DNA} -- a_b #1 ~x^2 \\ ";
    record::ForEachTextField([&](auto field) {
        std::size_t room = sizeof(r.*field) - 1;
        for (std::size_t i = 0; i < room; ++i)
            (r.*field)[i] = words[(i + static_cast<std::size_t>(n)) % words.size()];
        (r.*field)[room] = '\0';
    });
    return r;
}

std::string MakeDatabase(const testing_support::TempDir& dir) {
    std::string name = dir.File("large.rdx");
    auto database = record::OpenDatabase(name, record::DatabaseOpening::OpenOrBegin);
    std::vector<record::ReferenceRecord> block(256);
    for (long done = 0; done < kRecords; done += static_cast<long>(block.size())) {
        long n = std::min<long>(static_cast<long>(block.size()), kRecords - done);
        for (long i = 0; i < n; ++i) block[static_cast<std::size_t>(i)] = FullRecord(done + i);
        database->AppendBlock(n, block.data());
    }
    database->Finish();
    return name;
}

}  // namespace

// Without a companion, then with the one the first BibTeX export makes to keep the keys it
// made: the keys of a database are the one thing held for all of its records.
TEST(ExportMemory, AnExportOfADatabaseLargerThanTheBoundStaysWithinIt) {
    testing_support::TempDir dir;
    std::string name = MakeDatabase(dir);
    ASSERT_GT(std::filesystem::file_size(name), kExportMemoryBound);
    auto database = record::OpenDatabase(name);
    for (const char* companion : {"without a companion", "with a companion"}) {
        SCOPED_TRACE(companion);
        for (const formats::FileFormat& format : formats::FileFormats()) {
            if (!format.writer) continue;
            SCOPED_TRACE(format.name);
            std::string output = dir.File(std::string("large") + format.extension);
            std::size_t before = liveBytes;
            peakBytes = before;
            formats::ExportDatabase(*database, format, output);
            EXPECT_LE(peakBytes - before, kExportMemoryBound);
            // The output is as large as the database: it was written as it was made, not held.
            EXPECT_GT(std::filesystem::file_size(output), kExportMemoryBound);
        }
        ASSERT_EQ(std::filesystem::file_size(record::CompanionOf(name)),
                  static_cast<std::uintmax_t>(kRecords) * record::kIdentifierRecordSize);
    }
}
