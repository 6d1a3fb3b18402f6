#include "import/DownloadImport.h"

#include <cstring>
#include <memory>

#include "core/FixedText.h"
#include "import/BrsImport.h"
#include "import/NlmImport.h"
#include "import/PsycLitImport.h"

namespace import {
namespace {

// Records are written in blocks of this many, not one write per record.
constexpr std::size_t kWriteBlock = 64;

}  // namespace

FormatLayout LayoutOf(DownloadFormat format) {
    switch (format) {
        case DownloadFormat::Nlm:
            return {150, 7};
        case DownloadFormat::PsycLit:
            return {2500, 5};
        case DownloadFormat::Brs:
            return {150, 4};
    }
    return {150, 7};
}

ImportRun::ImportRun(core::EditingState& state, ImportHost& host, LineHandler& handler, DownloadFormat format)
    : state_(state), host_(host), handler_(handler) {
    import_.ValueColumn = LayoutOf(format).ValueColumn;
    import_.AuthorText.reserve(core::kWorkingTextLimit);
    import_.TitleText.reserve(core::kWorkingTextLimit);
    // The whole run is one change of the database: all of the download or nothing.
    if (state_.DatabaseOpen()) {
        change_.emplace(state_.database->File());
        writePosition_ = state_.database->RecordCount();
    }
    // Every record starts empty: a field the download does not give must not come
    // from the record before it, nor from the item the window showed.
    unwritten_.reset(new core::ReferenceRecord[kWriteBlock]());
}

bool ImportRun::StartRecord() {
    if (!import_.PendingRecord && !import_.HoldsFields) return false;
    StoreImportedRecord();
    return true;
}

bool ImportRun::RecordInHand() const {
    if (import_.PendingRecord || import_.HoldsFields) return true;
    if ((import_.AuthorsGathered && !import_.AuthorText.empty()) || !import_.TitleText.empty()) return true;
    // Editor, Publisher and City come from no download line.
    const core::ReferenceRecord& record = unwritten_[filled_];
    using core::FieldEmpty;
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

void ImportRun::StoreOrDrop(core::ReferenceRecord& record) {
    if (!state_.DatabaseOpen()) {
        auto name = host_.DatabaseName();
        if (!name) {
            std::memset(&record, 0, sizeof record);
            return;
        }
        std::string fileName = core::WithDefaultExtension(*name);
        host_.DatabaseNamed(fileName);
        state_.database = core::ReferenceDatabase::Create(fileName);
        change_.emplace(state_.database->File());
        writePosition_ = 0;
    }
    if (long count = writePosition_ + static_cast<long>(filled_); count >= core::kMaxRecords) {
        if (fullAt_ == 0) fullAt_ = count;
    } else {
        ++stored_;
        if (++filled_ == kWriteBlock) Flush();
        return;
    }
    std::memset(&record, 0, sizeof record);
}

void ImportRun::Flush() {
    if (filled_ == 0) return;
    auto count = static_cast<long>(filled_);
    // A block that failed to be written is not tried again: the run ends with the error.
    struct EmptyAfterwards {
        core::ReferenceRecord* records;
        std::size_t& filled;
        ~EmptyAfterwards() {
            std::memset(records, 0, filled * sizeof *records);
            filled = 0;
        }
    } empty{unwritten_.get(), filled_};
    writePosition_ = state_.database->File().AppendBlock(count, unwritten_.get()) + count;
}

void ImportRun::Finish() {
    if (RecordInHand()) StoreImportedRecord();
    Flush();
    if (change_) change_->Commit();
    if (fullAt_ > 0) host_.DatabaseFull(fullAt_);
}

void ImportRun::ClearAbstract() {
    std::memset(Record().Abstract, 0, abstractLength_);
    abstractLength_ = 0;
}

void ImportRun::AppendToAbstract(std::string_view text) {
    if (text.empty()) return;
    char(&field)[sizeof core::ReferenceRecord::Abstract] = Record().Abstract;
    std::size_t room = core::FieldCapacity(field) - abstractLength_;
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

namespace {

struct Pass {
    long stored = 0;
    bool speculationFailed = false;
};

// The handler's own type, so that the call for every line is a direct one.
template <class Handler>
Pass ImportWith(DownloadFormat format, ByteSource& download, core::EditingState& state, ImportHost& host,
                Utf8Decision decision) {
    Handler handler;
    LineReader reader(download, LayoutOf(format).ReadLimit, decision);
    ImportRun run(state, host, handler, format);
    std::string_view line;
    // A run that does not reach its end (an error, or a second reading) leaves the
    // database as it was.
    while (reader.Next(line)) handler.Line(line, run);
    if (reader.SpeculationFailed()) return {0, true};
    run.Finish();
    return {run.StoredCount(), false};
}

template <class Handler>
long ImportAll(DownloadFormat format, ByteSource& download, core::EditingState& state, ImportHost& host) {
    if (!state.DatabaseOpen())
        return ImportWith<Handler>(format, download, state, host, Utf8Decision::ScanFirst).stored;
    // With a database open from the start the run asks nothing, so it can be undone: the
    // UTF-8 conversion is decided while reading, and should bytes that are not UTF-8
    // follow converted lines, the run is undone and read again byte for byte. Most
    // downloads are so read once instead of twice.
    Pass pass = ImportWith<Handler>(format, download, state, host, Utf8Decision::WhileReading);
    if (!pass.speculationFailed) return pass.stored;
    download.Rewind();
    return ImportWith<Handler>(format, download, state, host, Utf8Decision::Bytes).stored;
}

}  // namespace

long ImportDownload(DownloadFormat format, ByteSource& download, core::EditingState& state,
                    ImportHost& host) {
    switch (format) {
        case DownloadFormat::Nlm:
            return ImportAll<NlmLines>(format, download, state, host);
        case DownloadFormat::PsycLit:
            return ImportAll<PsycLitLines>(format, download, state, host);
        case DownloadFormat::Brs:
            return ImportAll<BrsLines>(format, download, state, host);
    }
    return 0;
}

}  // namespace import
