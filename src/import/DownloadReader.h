#pragma once
// Reading a download as lines: large blocks in, one line at a time out, with no
// allocation per line. CR, LF and CR LF each end a line, Ctrl-Z ends the file,
// and a line longer than the format's read limit is cut there (the rest skipped).
// A download written in UTF-8 is turned into the records' ANSI text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "import/LineIndex.h"

namespace import {

// Where the bytes of a download come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes into `buffer`; 0 at the end.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
    // Back to the first byte.
    virtual void Rewind() = 0;
};

// A download file. Read errors throw core::IoError.
class FileSource : public ByteSource {
public:
    FileSource() = default;
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    // False when the file cannot be opened for reading (or is not a plain file).
    bool Open(const std::string& name);
    std::size_t Read(char* buffer, std::size_t size) override;
    void Rewind() override;

private:
    int fd_ = -1;
    std::string name_;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::size_t Read(char* buffer, std::size_t size) override;
    void Rewind() override { position_ = 0; }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

// Follows a download block by block: is it valid UTF-8 so far, and does it hold a
// character outside ASCII?
class Utf8Check {
public:
    // The next block, with the ascending positions of its bytes above 0x7F; false as
    // soon as the bytes are not UTF-8.
    bool Add(std::string_view block, const std::uint32_t* highs, std::size_t count);
    // At the end of the download (a character cut by the end is not UTF-8).
    bool Finish();
    bool SawHigh() const { return sawHigh_; }

private:
    std::string run_;
    bool sawHigh_ = false;
};

// A download (up to a Ctrl-Z) that is valid UTF-8 and holds a character outside
// ASCII is converted to ANSI; any other is taken byte for byte.
enum class Utf8Decision {
    // Read the whole download first to decide.
    ScanFirst,
    // Decide while reading, converting from the first UTF-8 character on; when bytes
    // that are not UTF-8 follow, the reader stops and SpeculationFailed() says so:
    // the download must be read again with Bytes. For callers that can undo what the
    // lines read so far did.
    WhileReading,
    // Take the bytes as they are.
    Bytes,
};

class LineReader {
public:
    LineReader(ByteSource& source, std::size_t readLimit, Utf8Decision decision = Utf8Decision::ScanFirst);
    // The next line, without its line end; false at the end of the download.
    // The view stays valid until the next call.
    bool Next(std::string_view& line) {
        // Most lines lie whole inside the block and are taken here, without a call.
        if (skipLf_ && position_ < end_) {
            skipLf_ = false;
            if (block_[position_] == '\n') ++position_;
        }
        if (!skipLf_ && !ended_) {
            while (nextStop_ < stopCount_ && stops_[nextStop_] < position_) ++nextStop_;
            if (nextStop_ < stopCount_ && block_[stops_[nextStop_]] != kCtrlZ) {
                std::size_t stop = stops_[nextStop_++];
                bool high = false;
                while (nextHigh_ < highCount_ && highs_[nextHigh_] < stop) {
                    high = true;
                    ++nextHigh_;
                }
                std::string_view raw(block_.get() + position_, stop - position_);
                skipLf_ = block_[stop] == '\r';
                position_ = stop + 1;
                line = Finished(raw.substr(0, rawLimit_), high);
                return true;
            }
        }
        return NextAcrossBlocks(line);
    }
    bool ConvertsUtf8() const { return convertUtf8_; }
    bool SpeculationFailed() const { return speculationFailed_; }

private:
    // Lines that go on into the next block, the end of the download, Ctrl-Z.
    bool NextAcrossBlocks(std::string_view& line);
    bool Fill();
    // A new, empty block buffer of `capacity` bytes, with its position arrays.
    void Resize(std::size_t capacity);
    // Notes where the block's line ends (and Ctrl-Z) and its bytes above 0x7F are,
    // in one pass, so that each line is then found without scanning it again.
    void IndexBlock();
    void DecideOnUtf8();
    // The line as the parsers see it: cut at the read limit, converted from UTF-8 when
    // the download is UTF-8 and the line holds a byte above 0x7F (`high`).
    std::string_view Finished(std::string_view raw, bool high) {
        return convertUtf8_ && high ? Converted(raw) : raw.substr(0, readLimit_);
    }
    std::string_view Converted(std::string_view raw);

    ByteSource& source_;
    std::size_t readLimit_;
    // Raw bytes kept of one line: a UTF-8 character takes up to four (the conversion
    // may only be decided after the line was read).
    std::size_t rawLimit_;
    Utf8Decision decision_;
    // The bytes read so far are checked for UTF-8.
    bool deciding_;
    bool convertUtf8_ = false;
    Utf8Check utf8_;
    bool speculationFailed_ = false;
    std::unique_ptr<char[]> block_;
    std::size_t capacity_ = 0;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    // Positions in the block, ascending.
    std::unique_ptr<std::uint32_t[]> stops_;
    std::size_t stopCount_ = 0;
    std::size_t nextStop_ = 0;
    std::unique_ptr<std::uint32_t[]> highs_;
    std::size_t highCount_ = 0;
    std::size_t nextHigh_ = 0;
    bool sourceEnded_ = false;
    bool ended_ = false;
    bool skipLf_ = false;
    std::string pieced_;
    std::string converted_;
};

}  // namespace import
