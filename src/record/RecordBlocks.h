#pragma once
// Passes over many reference records read in large blocks: a database of 32767 records
// is 145 MB, far too much to read one record per call, or to hold at once.

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "record/Identifiers.h"
#include "record/RecordFile.h"
#include "record/ReferenceRecord.h"

namespace record {

// Records read or moved at once (71 KB): a block that stays in the processor's cache while a
// pass works on it after its read, where one of a megabyte was copied out to memory by the
// read and back by the pass. The system reads ahead of a run of reads of any size, so a pass
// over a big file still goes at the speed of the disk.
inline constexpr long kRecordsPerBlock = 16;

// What a pass reads its records from: a database, or a project file (FileRecords).
class RecordSource {
public:
    // Whole records only: a file's trailing partial record is not counted.
    virtual long RecordCount() const = 0;
    // Records [first, first + count), which must exist, in order.
    virtual void ReadBlock(long first, long count, ReferenceRecord* records) const = 0;

    ReferenceRecord ReadRecord(long n) const {
        ReferenceRecord record;
        ReadBlock(n, 1, &record);
        return record;
    }

    // The identifiers of records [first, first + count), which are `records` as just read:
    // a source that keeps none (the default) gives empty ones.
    virtual void ReadIdentifiers(long first, long count, const ReferenceRecord* records,
                                 Identifiers* ids) const {
        (void)first, (void)records;
        for (long i = 0; i < count; ++i) ids[i] = {};
    }
    Identifiers ReadIdentifiers(long n) const {
        ReferenceRecord record = ReadRecord(n);
        Identifiers ids;
        ReadIdentifiers(n, 1, &record, &ids);
        return ids;
    }

    // The records from `first` on, in ascending order with their identifiers, that may hold
    // one of `texts` in Authors, Title, Journal, an identifier or (when `abstract`) the
    // Abstract, with a to z of the record counting as A to Z when `foldCase`: `visit(n,
    // record, ids)` for each, until it returns false. Records holding none may come too. A
    // source that can pass over the others without reading them (a server that searches)
    // does so and returns true; the default visits nothing and returns false, and the caller
    // reads every record.
    using CandidateVisit = std::function<bool(long n, const ReferenceRecord&, const Identifiers&)>;
    virtual bool ForEachRecordHoldingAny(long first, const std::vector<std::string>& texts, bool foldCase,
                                         bool abstract, const CandidateVisit& visit) const {
        (void)first, (void)texts, (void)foldCase, (void)abstract, (void)visit;
        return false;
    }

    virtual ~RecordSource() = default;
};

// A record file of reference records read as a source.
class FileRecords final : public RecordSource {
public:
    explicit FileRecords(const RecordFile& file) : file_(file) {}
    long RecordCount() const override { return file_.Count(); }
    void ReadBlock(long first, long count, ReferenceRecord* records) const override {
        file_.ReadBlock(first, count, records);
    }

private:
    const RecordFile& file_;
};

namespace detail {
// A visit that returns nothing never stops the pass; one that returns a bool stops it with false.
template <class Visit, class... Arguments>
bool GoesOn(Visit& visit, Arguments&&... arguments) {
    if constexpr (std::is_void_v<std::invoke_result_t<Visit&, Arguments...>>) {
        visit(std::forward<Arguments>(arguments)...);
        return true;
    } else {
        return static_cast<bool>(visit(std::forward<Arguments>(arguments)...));
    }
}
}  // namespace detail

// The blocks of at most kRecordsPerBlock records that cover [first, first + count), in
// ascending order: `block(begin, n)` for each, until it returns false (when it returns a
// bool). The one loop of every pass over many records.
template <class Block>
void ForEachBlock(long first, long count, Block&& block) {
    for (long done = 0; done < count;) {
        long n = std::min(kRecordsPerBlock, count - done);
        if (!detail::GoesOn(block, first + done, n)) return;
        done += n;
    }
}

// Records [first, first + count) of `source` read a block at a time into one buffer:
// `visit(begin, records, n)` for each block, until it returns false (when it returns a bool).
template <class Visit>
void ForEachRecordBlock(const RecordSource& source, long first, long count, Visit&& visit) {
    if (count <= 0) return;
    std::vector<ReferenceRecord> records(static_cast<std::size_t>(std::min(count, kRecordsPerBlock)));
    ForEachBlock(first, count, [&](long begin, long n) {
        source.ReadBlock(begin, n, records.data());
        return detail::GoesOn(visit, begin, std::as_const(records).data(), n);
    });
}

// Every record of `source` from `first` to the last, in order: `visit(n, record)` for each,
// until it returns false (when it returns a bool). The record is valid only during the call.
template <class Visit>
void ForEachRecord(const RecordSource& source, long first, Visit&& visit) {
    first = std::max(first, 0L);
    ForEachRecordBlock(source, first, source.RecordCount() - first,
                       [&](long begin, const ReferenceRecord* records, long n) {
                           for (long i = 0; i < n; ++i)
                               if (!detail::GoesOn(visit, begin + i, records[i])) return false;
                           return true;
                       });
}

// As ForEachRecordBlock, with the records' identifiers: `visit(begin, records, ids, n)`.
template <class Visit>
void ForEachIdentifiedBlock(const RecordSource& source, long first, long count, Visit&& visit) {
    if (count <= 0) return;
    std::vector<Identifiers> ids(static_cast<std::size_t>(std::min(count, kRecordsPerBlock)));
    ForEachRecordBlock(source, first, count, [&](long begin, const ReferenceRecord* records, long n) {
        source.ReadIdentifiers(begin, n, records, ids.data());
        return detail::GoesOn(visit, begin, records, std::as_const(ids).data(), n);
    });
}

template <class Visit>
void ForEachRecord(const RecordSource& source, Visit&& visit) {
    ForEachRecord(source, 0, std::forward<Visit>(visit));
}

}  // namespace record
