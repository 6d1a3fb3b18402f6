#pragma once
// Reading a download as lines: large blocks in, one line at a time out, with no
// allocation per line. CR, LF and CR LF each end a line, Ctrl-Z ends the file. A
// byte-order mark is dropped and UTF-16 (with its mark) read as UTF-8; every UTF-8
// character becomes the records' ANSI text, and a byte that is not UTF-8 is taken as
// the ANSI byte it is, so one stray Latin-1 letter spoils nothing around it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "formats/LineIndex.h"

namespace formats {

// Where the bytes of a download come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes into `buffer`; 0 at the end.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// A download file, or standard input. Read errors throw record::IoError.
class FileSource : public ByteSource {
public:
    FileSource() = default;
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    // False when the file cannot be opened for reading (or is not a plain file).
    bool Open(const std::string& name);
    // Standard input, whatever it is (a pipe, a terminal, a file); read as a file is, a
    // block at a time.
    void OpenStandardInput();
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    int fd_ = -1;
    std::string name_;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

// No download line is this long: a longer one (an endless stream, a file that is
// not text) ends the reading with LineTooLong rather than going on without end.
inline constexpr std::size_t kLongestLine = 64 * 1024 * 1024;

class LineTooLong : public std::runtime_error {
public:
    explicit LineTooLong(long line);
    long Line() const { return line_; }

private:
    long line_;
};

// The bytes of a download as the lines are read from: a UTF-8 byte-order mark is
// dropped, and a download that begins with a UTF-16 mark (little or big end first)
// is handed out as UTF-8, a lone surrogate as U+FFFD. Any other is taken as it is.
class TextSource final : public ByteSource {
public:
    explicit TextSource(ByteSource& source) : source_(source) {}
    // `size` is at least kSmallestRead.
    std::size_t Read(char* buffer, std::size_t size) override;
    static constexpr std::size_t kSmallestRead = 16;

private:
    enum class Form { Unknown, Bytes, Utf16Little, Utf16Big };
    void FindForm();
    std::size_t ReadUtf16(char* buffer, std::size_t size);
    // Writes the UTF-8 of one UTF-16 unit (of a pair: at its second) at out; its size.
    std::size_t PutUnit(char16_t unit, char* out);

    ByteSource& source_;
    Form form_ = Form::Unknown;
    // The first bytes, read to look for a mark, that are the download's.
    char start_[3] = {};
    std::size_t startSize_ = 0;
    std::size_t startTaken_ = 0;
    std::unique_ptr<char[]> raw_;
    // A byte of a unit whose other byte has not come yet.
    std::size_t oddByte_ = 0;
    char16_t highSurrogate_ = 0;
};

// How a line longer than the read limit reaches the format.
enum class LongLines {
    // Cut at the read limit, the rest skipped: a format whose line holds one value,
    // which the record's field cuts anyway.
    Cut,
    // Whole: a line inside a block as it is, a longer one in pieces of about the read
    // limit (LineGoesOn() says a piece is not the line's last), never held whole.
    InPieces,
};

class LineReader {
public:
    LineReader(ByteSource& source, std::size_t readLimit, LongLines longLines = LongLines::Cut);
    // The next line (or piece of one), without its line end; false at the end of the
    // download. The view stays valid until the next call. A line longer than
    // kLongestLine throws LineTooLong.
    bool Next(std::string_view& line);
    // take(line) for every line, as Next gives them; most lie whole inside a block and
    // are taken one after the other there, without a call. A line with a byte above 0x7F
    // is converted only when needsText(its bytes) says so; one that is not wanted as
    // text is handed over as it is, cut at the read limit.
    template <class Take, class NeedsText>
    void ForEachLine(Take&& take, NeedsText&& needsText) {
        std::string_view line;
        while (Next(line)) {
            take(line);
            if (ended_ || midLine_) continue;
            std::size_t p = position_;
            while (!skipLf_ && LineInBlock(p, line, needsText)) take(line);
            position_ = p;
        }
    }
    template <class Take>
    void ForEachLine(Take&& take) {
        ForEachLine(take, EveryLineAsText);
    }
    // The line handed out last is not over: more pieces of it follow.
    bool LineGoesOn() const { return midLine_; }
    // The number (from 1) of the line handed out last.
    long LineNumber() const { return lineNumber_; }

private:
    // The line that begins at p and ends inside the block, p then past its line end (a
    // CR LF's too); nextStop_ is the first stop at or after p. False when the line goes on into the next
    // block or the file ends inside it. A CR that ends the block leaves the LF that may follow to be skipped.
    template <class NeedsText>
    [[gnu::always_inline]] bool LineInBlock(std::size_t& p, std::string_view& line, NeedsText& needsText) {
        std::size_t stop = stops_[nextStop_];
        if (stop == end_ || block_[stop] == kCtrlZ || stop - p > wholeLimit_) return false;
        ++nextStop_;
        ++lineNumber_;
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
        bool convert = high && needsText(raw);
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
    // The line as the parsers see it: cut at the read limit, converted to ANSI when it
    // holds a byte above 0x7F (`high`).
    std::string_view Finished(std::string_view raw, bool high) {
        return high ? Converted(raw) : raw.substr(0, readLimit_);
    }
    std::string_view Converted(std::string_view raw);
    // A line across blocks has grown by `part`: too long for any download?
    void CountLinePart(std::size_t part);
    void Gather(std::string_view part) {
        if (pieced_.size() < rawLimit_) pieced_.append(part.substr(0, rawLimit_ - pieced_.size()));
    }
    // The gathered bytes as the line's last piece, or as the whole line.
    std::string_view EndOfLine(bool high);
    // In pieces: the gathered bytes up to a character boundary as the next piece; the
    // character the boundary would cut waits for the next.
    std::string_view NextPiece();

    TextSource source_;
    // The characters kept of a line (in pieces: no limit).
    std::size_t readLimit_;
    // Raw bytes kept of one line: a UTF-8 character takes up to four.
    std::size_t rawLimit_;
    // In pieces: the most raw bytes of a piece; 0 when lines are cut.
    std::size_t pieceSize_;
    // The longest line LineInBlock hands out; a longer one is left to NextAcrossBlocks.
    std::size_t wholeLimit_;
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
    // A line handed out in pieces is not over.
    bool midLine_ = false;
    std::size_t lineLength_ = 0;
    long lineNumber_ = 0;
    std::string pieced_;
    std::string carried_;
    std::string converted_;
};

}  // namespace formats
