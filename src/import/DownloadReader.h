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
    // The next block, with a bit set for each of its bytes above 0x7F and one at or
    // after its end (IndexLines); false as soon as the bytes are not UTF-8.
    bool Add(std::string_view block, const std::uint64_t* highs);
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
    bool Next(std::string_view& line);
    // take(line) for every line, as Next gives them; most lie whole inside a block and
    // are taken one after the other there, without a call. A line with a byte above 0x7F
    // in a UTF-8 download is converted only when needsText(its bytes) says so; one that
    // is not wanted as text is handed over as it is, cut at the read limit.
    template <class Take, class NeedsText>
    void ForEachLine(Take&& take, NeedsText&& needsText) {
        std::string_view line;
        while (Next(line)) {
            take(line);
            if (ended_) continue;
            std::size_t p = position_;
            while (!skipLf_ && LineInBlock(p, line, needsText)) take(line);
            position_ = p;
        }
    }
    template <class Take>
    void ForEachLine(Take&& take) {
        ForEachLine(take, EveryLineAsText);
    }
    bool ConvertsUtf8() const { return convertUtf8_; }
    bool SpeculationFailed() const { return speculationFailed_; }

private:
    // The line that begins at p and ends inside the block, p then past its line end (a
    // CR LF's too); nextStop_ is the first stop at or after p. False when the line goes on into the next
    // block or the file ends inside it. A CR that ends the block leaves the LF that may follow to be skipped.
    template <class NeedsText>
    [[gnu::always_inline]] bool LineInBlock(std::size_t& p, std::string_view& line, NeedsText& needsText) {
        std::size_t stop = stops_[nextStop_];
        if (stop == end_ || block_[stop] == kCtrlZ) return false;
        ++nextStop_;
        bool high = HighBefore(p, stop);
        std::string_view raw(block_.get() + p, stop - p);
        p = stop + 1;
        if (block_[stop] == '\r') {
            if (p == end_) {
                skipLf_ = true;
            } else if (block_[p] == '\n') {
                ++p;
                ++nextStop_;
            }
        }
        bool convert = convertUtf8_ && high && needsText(raw);
        line = convert ? Converted(raw.substr(0, rawLimit_)) : raw.substr(0, readLimit_);
        return true;
    }
    static bool EveryLineAsText(std::string_view) { return true; }
    // Whether a byte in [from, stop) is above 0x7F, for ascending `from`.
    bool HighBefore(std::size_t from, std::size_t stop) {
        // Each byte above 0x7F is looked for once, however many lines lie between them.
        if (nextHigh_ < from) nextHigh_ = NextSetBit(highs_.get(), from);
        return nextHigh_ < stop;
    }
    // Lines that go on into the next block, the end of the download, Ctrl-Z.
    bool NextAcrossBlocks(std::string_view& line);
    bool Fill();
    // A new, empty block buffer of `capacity` bytes, with its bit arrays.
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
    // The block's line stops, ascending, then end_; the first not passed yet.
    std::unique_ptr<std::uint32_t[]> stops_;
    std::size_t nextStop_ = 0;
    // One bit per byte of the block: its bytes above 0x7F.
    std::unique_ptr<std::uint64_t[]> highs_;
    // The first byte above 0x7F at or after a position the reader has passed.
    std::size_t nextHigh_ = 0;
    bool sourceEnded_ = false;
    bool ended_ = false;
    bool skipLf_ = false;
    std::string pieced_;
    std::string converted_;
};

}  // namespace import
