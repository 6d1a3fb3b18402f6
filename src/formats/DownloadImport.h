#pragma once
// The frame every download import shares: lines go to the format's line handler,
// which assembles each reference in the editing record; the frame stores every
// finished record into the open database, or into one it creates on the spot.
// It needs no window: it takes the database it writes to, and what it asks of its
// surroundings goes through ImportHost.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/ReferenceIndex.h"
#include "formats/DownloadReader.h"
#include "record/Identifiers.h"
#include "record/ReferenceDatabase.h"
#include "record/ReferenceRecord.h"

namespace formats {

// How a format's lines are read: the longest line kept (in pieces: the size of a
// piece), and the column its values start at.
struct FormatLayout {
    std::size_t ReadLimit;
    int ValueColumn;
    LongLines Lines = LongLines::Cut;
};

// Why an entry of a download gave no record.
enum class SkipReason {
    // It holds nothing a record takes.
    NoFields,
    // It cannot be read as an entry (its closing bracket is lost).
    Unreadable,
};
// "without fields", "unreadable".
const char* SkipReasonText(SkipReason reason);

struct SkippedEntries {
    long withoutFields = 0;
    long unreadable = 0;
    long Total() const { return withoutFields + unreadable; }
};

// What one import did.
struct ImportResult {
    long stored = 0;
    SkippedEntries skipped;
    // References not stored because the database holds them already.
    long duplicates = 0;
};

// The report of an import: "12 records imported", the references the database held
// already, then the entries skipped and why: "12 records imported, 3 already in the
// database, 3 entries skipped (2 without fields, 1 unreadable)".
std::string ImportedText(const ImportResult& result);

// The state of one run of an import command; every field starts afresh with the run.
struct DownloadImport {
    int ValueColumn = 0;
    // The record in hand has reached its key line.
    bool PendingRecord = false;
    // The record in hand holds a field from a line that no record begins with, so the
    // next record-start line begins another record even when no key line came.
    bool HoldsFields = false;
    bool AuthorsGathered = false;
    std::string AuthorText;
    std::string TitleText;
    bool InTitle = false;
    bool InAbstract = false;
    // Characters counted into Abstract, refused pieces included. It saturates instead
    // of wrapping, so a download with endless continuation lines cannot reopen the abstract.
    std::int32_t AbstractCount = 0;
};

// What a run asks of its surroundings.
class ImportHost {
public:
    virtual ~ImportHost() = default;
    // A record is to be stored and no database is open: the name of the database to
    // create, or nothing when the user declines (that record is dropped).
    virtual std::optional<std::string> DatabaseName() = 0;
    // A record begins (the hourglass).
    virtual void RecordStarting() {}
    // The database was created: the records go to it from now on, and the main
    // caption names it.
    virtual void DatabaseNamed(const std::string& /*fileName*/) {}
    // The database holds the most records it may and the rest of the download was not
    // stored; told once, at the end of the run.
    virtual void DatabaseFull(long /*count*/) {}
    // An entry that begins on line `line` of the download gave no record.
    virtual void EntrySkipped(long /*line*/, SkipReason /*reason*/) {}
    // Whether a reference the database holds already is stored again.
    virtual bool KeepsDuplicates() const { return false; }
    // The reference whose entry begins on `line` is the database's record `duplicate.record`.
    virtual void DuplicateFound(long /*line*/, const core::Duplicate& /*duplicate*/) {}
};

class ImportRun;

// One download format: called for every line in file order.
class LineHandler {
public:
    virtual ~LineHandler() = default;
    virtual void Line(std::string_view line, ImportRun& run) = 0;
    // Called once a record is complete, just before it is stored.
    virtual void FinishRecord(ImportRun& /*run*/) {}
    // Called once at the end of the download, before the record in hand is stored: a format
    // that holds entries back stores them here.
    virtual void EndOfDownload(ImportRun& /*run*/) {}
    // A piece of a line that goes on (LongLines::InPieces): Line gets its last piece.
    void Piece(std::string_view /*piece*/, ImportRun& /*run*/) {}
    // Whether a line of a UTF-8 download that holds a byte above 0x7F is to be converted
    // before Line gets it; a format that passes over some lines whatever they hold says
    // which (the import takes the format's own, of the handler's type).
    bool NeedsText(std::string_view /*raw*/) const { return true; }
};

// A continuation piece of an abstract is taken only while the count stays below this.
inline constexpr std::int32_t kAbstractCountLimit = 3071;

class ImportRun {
public:
    // The records go to `database`, or to one the host names when none is open.
    ImportRun(std::unique_ptr<record::ReferenceDatabase>& database, ImportHost& host, LineHandler& handler,
              const FormatLayout& layout, const LineReader* lines = nullptr);
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    DownloadImport& Import() { return import_; }
    // The record being assembled. It is assembled in place in the block of records
    // waiting to be written, which saves a copy of every record; so after StartRecord
    // it is another record: ask again rather than keep a reference across it.
    record::ReferenceRecord& Record() { return unwritten_[filled_]; }
    // The identifiers of the record being assembled, as Record.
    record::Identifiers& Ids() { return ids_[filled_]; }

    // At a record-start line: a record that reached its key line or holds fields is
    // stored. True when one was.
    bool StartRecord();
    // At a title line of the formats whose records begin with their authors or their
    // title (NLM, BRS): the record begins as at any record-start line, takes the authors
    // gathered before the title, and the title is in hand (continuation lines may add to it).
    void StartTitledRecord(std::string_view title);
    void Busy() { host_.RecordStarting(); }
    // The number (from 1) of the line in hand; 0 without a reader.
    long LineNumber() const { return lines_ ? lines_->LineNumber() : 0; }
    // An entry that begins on `line` gives no record.
    void SkipEntry(long line, SkipReason reason);
    // An entry begins on `line`, for what the host is told of its record; a record still in
    // hand is of the entry before it. A format that does not say so has each record begin
    // on the line that stored the one before it, or on the first that tried to.
    void EntryBegins(long line);

    // The abstract: its first piece, and continuation pieces under the abstract limit.
    void ClearAbstract();
    void StartAbstract(std::string_view first, std::string_view separator = {});
    void AddAbstractPiece(std::string_view piece, std::string_view separator = {});

    // End of the download: the record in hand is stored, with or without its key
    // line, every write is done and the change is committed. A run destroyed before
    // its end leaves the database as it was.
    void Finish();
    // Writes the records stored so far that still wait in the write block.
    void Flush();
    long StoredCount() const { return stored_; }
    const SkippedEntries& Skipped() const { return skipped_; }
    ImportResult Result() const { return {stored_, skipped_, duplicates_}; }

private:
    // Some text of a record is in hand: a field, or authors or a title not yet placed.
    bool RecordInHand() const;
    void StoreImportedRecord();
    void StoreOrDrop(record::ReferenceRecord& record);
    // Whether the record in hand is one the database holds (told to the host); it gets
    // its citation key when it is not.
    bool IsDuplicate();
    void DropRecordInHand();
    void AppendToAbstract(std::string_view text);
    // An empty write block of `capacity` records in place of the last one.
    void NewWriteBlock(std::size_t capacity);

    std::unique_ptr<record::ReferenceDatabase>& database_;
    ImportHost& host_;
    LineHandler& handler_;
    const LineReader* lines_;
    SkippedEntries skipped_;
    DownloadImport import_;
    std::size_t abstractLength_ = 0;
    long writePosition_ = 0;
    long stored_ = 0;
    long fullAt_ = 0;
    long duplicates_ = 0;
    // The line the entry of the record in hand begins on (0 while none is known), and the
    // line the entry after it begins on, when that came before the record was stored.
    long recordLine_ = 0;
    long nextRecordLine_ = 0;
    // The references of the database and of the download so far, made at the first
    // record stored.
    std::optional<core::ReferenceIndex> index_;
    std::unique_ptr<record::ReferenceRecord[]> unwritten_;
    std::unique_ptr<record::Identifiers[]> ids_;
    std::size_t filled_ = 0;
    std::size_t capacity_ = 0;
    std::unique_ptr<record::ReferenceDatabase::Change> change_;
};

}  // namespace formats
