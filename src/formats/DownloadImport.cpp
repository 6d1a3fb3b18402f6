#include "formats/DownloadImport.h"

#include <cstring>
#include <memory>
#include <utility>

#include "core/FileNameRules.h"
#include "record/FixedText.h"

namespace formats {
namespace {

// Records are written in blocks of this many, not one write per record. The block is also
// where the records are assembled and lives through the whole run; 64 records (284 KB)
// already make the writes few.
constexpr std::size_t kWriteBlock = 64;
// The block starts small and doubles after each write up to kWriteBlock, so a short
// download does not empty 284 KB for a record or two.
constexpr std::size_t kFirstWriteBlock = 4;

}  // namespace

const char* SkipReasonText(SkipReason reason) {
    return reason == SkipReason::NoFields ? "without fields" : "unreadable";
}

std::string ImportedText(const ImportResult& result) {
    std::string text =
        std::to_string(result.stored) + (result.stored == 1 ? " record imported" : " records imported");
    if (result.duplicates > 0) text += ", " + std::to_string(result.duplicates) + " already in the database";
    const SkippedEntries& skipped = result.skipped;
    if (skipped.Total() == 0) return text;
    text += ", " + std::to_string(skipped.Total()) + (skipped.Total() == 1 ? " entry" : " entries") +
            " skipped (";
    const char* separator = "";
    for (auto [count, reason] : {std::pair{skipped.withoutFields, SkipReason::NoFields},
                                 std::pair{skipped.unreadable, SkipReason::Unreadable}}) {
        if (count == 0) continue;
        text += separator + std::to_string(count) + " " + SkipReasonText(reason);
        separator = ", ";
    }
    return text + ")";
}

ImportRun::ImportRun(std::unique_ptr<record::ReferenceDatabase>& database, ImportHost& host,
                     LineHandler& handler, const FormatLayout& layout, const LineReader* lines)
    : database_(database), host_(host), handler_(handler), lines_(lines) {
    import_.ValueColumn = layout.ValueColumn;
    import_.AuthorText.reserve(record::kWorkingTextLimit);
    import_.TitleText.reserve(record::kWorkingTextLimit);
    // The whole run is one change of the database: all of the download or nothing.
    if (database_) {
        change_ = database_->BeginChange();
        writePosition_ = database_->RecordCount();
    }
    // Every record starts empty: a field the download does not give must not come
    // from the record before it, nor from the item the window showed.
    NewWriteBlock(kFirstWriteBlock);
}

void ImportRun::NewWriteBlock(std::size_t capacity) {
    unwritten_.reset(new record::ReferenceRecord[capacity]());
    ids_.reset(new record::Identifiers[capacity]());
    capacity_ = capacity;
}

bool ImportRun::StartRecord() {
    if (!import_.PendingRecord && !import_.HoldsFields) {
        if (recordLine_ == 0) recordLine_ = LineNumber();
        return false;
    }
    StoreImportedRecord();
    recordLine_ = nextRecordLine_ != 0 ? nextRecordLine_ : LineNumber();
    nextRecordLine_ = 0;
    return true;
}

void ImportRun::EntryBegins(long line) { (RecordInHand() ? nextRecordLine_ : recordLine_) = line; }

void ImportRun::StartTitledRecord(std::string_view title) {
    StartRecord();
    if (import_.AuthorsGathered) {
        record::SetField(Record().Authors, import_.AuthorText);
        import_.AuthorsGathered = false;
    }
    import_.InTitle = true;
    import_.TitleText.assign(title.substr(0, record::kWorkingTextLimit));
    import_.PendingRecord = true;
}

bool ImportRun::RecordInHand() const {
    if (import_.PendingRecord || import_.HoldsFields) return true;
    if ((import_.AuthorsGathered && !import_.AuthorText.empty()) || !import_.TitleText.empty()) return true;
    // Editor, Publisher and City come from no download line.
    const record::ReferenceRecord& record = unwritten_[filled_];
    using record::FieldEmpty;
    return !FieldEmpty(record.Authors) || !FieldEmpty(record.Title) || !FieldEmpty(record.Journal) ||
           !FieldEmpty(record.JournalCopy) || !FieldEmpty(record.Year) || !FieldEmpty(record.Volume) ||
           !FieldEmpty(record.Issue) || !FieldEmpty(record.Pages) || !FieldEmpty(record.Abstract);
}

// What was gathered for one record never carries over into the next.
void ImportRun::StoreImportedRecord() {
    handler_.FinishRecord(*this);
    StoreOrDrop(Record());
    abstractLength_ = 0;
    import_.PendingRecord = false;
    import_.HoldsFields = false;
    import_.AuthorsGathered = false;
    import_.AuthorText.clear();
    import_.TitleText.clear();
    import_.InTitle = false;
    import_.InAbstract = false;
}

void ImportRun::StoreOrDrop(record::ReferenceRecord& record) {
    if (!database_) {
        auto name = host_.DatabaseName();
        if (!name) {
            std::memset(&record, 0, sizeof record);
            return;
        }
        std::string fileName = core::WithDefaultExtension(*name);
        host_.DatabaseNamed(fileName);
        database_ = record::OpenDatabase(fileName, record::DatabaseOpening::Replace);
        change_ = database_->BeginChange();
        writePosition_ = 0;
    }
    if (IsDuplicate()) {
        DropRecordInHand();
        return;
    }
    if (long count = writePosition_ + static_cast<long>(filled_); count >= record::kMaxRecords) {
        if (fullAt_ == 0) fullAt_ = count;
    } else {
        ++stored_;
        if (++filled_ < capacity_) return;
        Flush();
        if (capacity_ < kWriteBlock) NewWriteBlock(2 * capacity_);
        return;
    }
    DropRecordInHand();
}

void ImportRun::DropRecordInHand() {
    std::memset(&Record(), 0, sizeof(record::ReferenceRecord));
    Ids() = {};
}

bool ImportRun::IsDuplicate() {
    // Made from what the database holds when the first record comes, and then kept up with
    // the download's own records, so that a reference twice in one download is stored once.
    if (!index_) index_ = core::ReferenceIndex::Of(*database_);
    record::ReferenceRecord& record = Record();
    record::Identifiers& ids = Ids();
    long position = writePosition_ + static_cast<long>(filled_);
    if (!host_.KeepsDuplicates())
        if (auto duplicate = index_->Find(record, ids)) {
            ++duplicates_;
            host_.DuplicateFound(recordLine_ != 0 ? recordLine_ : LineNumber(), *duplicate);
            return true;
        }
    // A key another reference holds gets a letter; a reference without one gets its key at
    // the first BibTeX export, so that a download without identifiers leaves the database
    // without a companion.
    if (!ids.Key.empty()) ids.Key = index_->FreeKey(ids.Key);
    index_->Add(position, record, ids);
    return false;
}

void ImportRun::Flush() {
    if (filled_ == 0) return;
    auto count = static_cast<long>(filled_);
    // A block that failed to be written is not tried again: the run ends with the error.
    struct EmptyAfterwards {
        record::ReferenceRecord* records;
        std::size_t& filled;
        record::Identifiers* ids;
        ~EmptyAfterwards() {
            std::memset(records, 0, filled * sizeof *records);
            for (std::size_t i = 0; i < filled; ++i) ids[i] = {};
            filled = 0;
        }
    } empty{unwritten_.get(), filled_, ids_.get()};
    writePosition_ = database_->AppendWithIdentifiers(count, unwritten_.get(), ids_.get()) + count;
}

void ImportRun::Finish() {
    handler_.EndOfDownload(*this);
    if (RecordInHand()) StoreImportedRecord();
    Flush();
    if (change_) change_->Commit();
    if (fullAt_ > 0) host_.DatabaseFull(fullAt_);
}

void ImportRun::SkipEntry(long line, SkipReason reason) {
    ++(reason == SkipReason::NoFields ? skipped_.withoutFields : skipped_.unreadable);
    host_.EntrySkipped(line, reason);
}

void ImportRun::ClearAbstract() {
    std::memset(Record().Abstract, 0, abstractLength_);
    abstractLength_ = 0;
}

void ImportRun::AppendToAbstract(std::string_view text) {
    if (text.empty()) return;
    char(&field)[sizeof record::ReferenceRecord::Abstract] = Record().Abstract;
    std::size_t room = record::FieldCapacity(field) - abstractLength_;
    std::size_t n = text.size() < room ? text.size() : room;
    std::memcpy(field + abstractLength_, text.data(), n);
    abstractLength_ += n;
    field[abstractLength_] = '\0';
}

void ImportRun::StartAbstract(std::string_view first, std::string_view separator) {
    ClearAbstract();
    AppendToAbstract(first);
    import_.AbstractCount = static_cast<std::int32_t>(abstractLength_);
    AppendToAbstract(separator);
}

void ImportRun::AddAbstractPiece(std::string_view piece, std::string_view separator) {
    std::int64_t count = std::int64_t{import_.AbstractCount} + static_cast<std::int64_t>(piece.size());
    import_.AbstractCount =
        count < kAbstractCountLimit ? static_cast<std::int32_t>(count) : kAbstractCountLimit;
    if (count >= kAbstractCountLimit) return;
    AppendToAbstract(piece);
    AppendToAbstract(separator);
}

}  // namespace formats
