#include "formats/DownloadReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "formats/LineIndex.h"
#include "record/AnsiText.h"
#include "record/IoError.h"
#include "record/RegularFile.h"

namespace formats {
namespace {

// Blocks grow from the first size to the largest while the source fills them, so a
// short download never pays for the large buffers, and a long one reads in large blocks.
constexpr std::size_t kFirstBlockSize = 4 * 1024;
constexpr std::size_t kBlockSize = 128 * 1024;

}  // namespace

FileSource::~FileSource() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileSource::Open(const std::string& name) {
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    if (!record::KeepIfRegularFile(fd)) return false;
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    name_ = name;
    return true;
}

void FileSource::OpenStandardInput() {
    int fd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) throw record::IoError(errno, "standard input", "read");
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    name_ = "standard input";
}

std::size_t FileSource::Read(char* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) throw record::IoError(errno, name_, "read");
    }
}

std::size_t MemorySource::Read(char* buffer, std::size_t size) {
    std::size_t n = std::min(size, bytes_.size() - position_);
    if (n == 0) return 0;
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

LineTooLong::LineTooLong(long line)
    : std::runtime_error("line " + std::to_string(line) + " is longer than " +
                         std::to_string(kLongestLine / (1024 * 1024)) +
                         " MB: no download has such lines, so this is not one"),
      line_(line) {}

namespace {

constexpr std::size_t kRawUtf16Size = 64 * 1024;
constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

std::size_t PutUtf8(char32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | (cp >> 6));
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (cp >> 12));
        out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
}

}  // namespace

std::size_t TextSource::Read(char* buffer, std::size_t size) {
    if (form_ == Form::Unknown) FindForm();
    if (form_ != Form::Bytes) return ReadUtf16(buffer, size);
    if (startTaken_ == startSize_) return source_.Read(buffer, size);
    // The first bytes with what follows them, so that the first block is a full one.
    std::size_t n = startSize_ - startTaken_;
    std::memcpy(buffer, start_ + startTaken_, n);
    startTaken_ = startSize_;
    return n + source_.Read(buffer + n, size - n);
}

void TextSource::FindForm() {
    while (startSize_ < sizeof start_) {
        std::size_t got = source_.Read(start_ + startSize_, sizeof start_ - startSize_);
        if (got == 0) break;
        startSize_ += got;
    }
    std::string_view start(start_, startSize_);
    form_ = Form::Bytes;
    if (start.starts_with("\xEF\xBB\xBF")) {
        startTaken_ = 3;
    } else if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) {
        form_ = start[0] == '\xFF' ? Form::Utf16Little : Form::Utf16Big;
        raw_.reset(new char[kRawUtf16Size]);
        // The byte after the mark begins the first unit.
        oddByte_ = startSize_ - 2;
        if (oddByte_ > 0) raw_[0] = start_[2];
    }
}

std::size_t TextSource::PutUnit(char16_t unit, char* out) {
    std::size_t n = 0;
    if (highSurrogate_ != 0) {
        char16_t high = highSurrogate_;
        highSurrogate_ = 0;
        if (IsLowSurrogate(unit))
            return PutUtf8(0x10000 + ((char32_t{high} - 0xD800) << 10) + (char32_t{unit} - 0xDC00), out);
        n = PutUtf8(kReplacement, out);
    }
    if (IsHighSurrogate(unit)) {
        highSurrogate_ = unit;
        return n;
    }
    return n + PutUtf8(IsLowSurrogate(unit) ? kReplacement : unit, out + n);
}

// Every two bytes in give at most three out, and a surrogate left from the last read
// three more: what is read is sized so that it fits `size`.
std::size_t TextSource::ReadUtf16(char* buffer, std::size_t size) {
    const bool little = form_ == Form::Utf16Little;
    const std::size_t room = std::min(kRawUtf16Size, (size - 3) / 3 * 2);
    for (;;) {
        std::size_t got = source_.Read(raw_.get() + oddByte_, room - oddByte_);
        if (got == 0) {
            // A unit cut by the end of the file, or a surrogate without its pair.
            bool cut = oddByte_ != 0 || highSurrogate_ != 0;
            oddByte_ = 0;
            highSurrogate_ = 0;
            return cut ? PutUtf8(kReplacement, buffer) : 0;
        }
        std::size_t total = oddByte_ + got;
        std::size_t written = 0;
        std::size_t i = 0;
        for (; i + 1 < total; i += 2) {
            auto first = static_cast<unsigned char>(raw_[i]);
            auto second = static_cast<unsigned char>(raw_[i + 1]);
            auto unit = static_cast<char16_t>(little ? first | second << 8 : first << 8 | second);
            written += PutUnit(unit, buffer + written);
        }
        oddByte_ = total - i;
        if (oddByte_ != 0) raw_[0] = raw_[i];
        if (written > 0) return written;
    }
}

namespace {

// Where the last character of a run begins when the run may end inside it (a lead byte
// among the last three bytes asking for more bytes than follow); the run's size otherwise.
std::size_t CutCharacterStart(std::string_view run) {
    for (std::size_t back = 1; back <= 3 && back <= run.size(); ++back) {
        auto c = static_cast<unsigned char>(run[run.size() - back]);
        if (c >= 0xC0) {
            std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            return length > back ? run.size() - back : run.size();
        }
    }
    return run.size();
}

// The most common run by far, one character of U+00A0 to U+00FF (é, ü, Å), is the ANSI
// byte of the same number, as record::Utf8ToAnsi would say at more cost; -1 for any other.
int Latin1Letter(std::string_view run) {
    if (run.size() != 2) return -1;
    auto lead = static_cast<unsigned char>(run[0]);
    auto next = static_cast<unsigned char>(run[1]);
    if ((next & 0xC0) != 0x80) return -1;
    if (lead == 0xC3) return 0xC0 | (next & 0x3F);
    if (lead == 0xC2 && next >= 0xA0) return next;
    return -1;
}

// The size of the UTF-8 character at run[at], 0 when none begins there.
std::size_t Utf8CharacterAt(std::string_view run, std::size_t at) {
    auto lead = static_cast<unsigned char>(run[at]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > run.size()) return 0;
    return record::IsValidUtf8(run.substr(at, length)) ? length : 0;
}

// A run of bytes above 0x7F as ANSI: its UTF-8 characters converted, and each byte that
// begins none taken as the ANSI byte it is.
void AppendAnsi(std::string& out, std::string_view run) {
    if (int byte = Latin1Letter(run); byte >= 0) {
        out += static_cast<char>(byte);
        return;
    }
    std::size_t valid = 0;
    for (std::size_t i = 0; i < run.size();) {
        if (std::size_t length = Utf8CharacterAt(run, i); length > 0) {
            i += length;
            continue;
        }
        if (valid < i) out.append(record::Utf8ToAnsi(run.substr(valid, i - valid)));
        out += run[i];
        valid = ++i;
    }
    if (valid < run.size()) out.append(record::Utf8ToAnsi(run.substr(valid)));
}

constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);
// A piece holds more than the character a piece's end may cut, which waits for the next.
constexpr std::size_t kSmallestPiece = 8;

}  // namespace

LineReader::LineReader(ByteSource& source, std::size_t readLimit, LongLines longLines)
    : source_(source),
      readLimit_(longLines == LongLines::Cut ? readLimit : kNoLimit),
      rawLimit_(longLines == LongLines::Cut ? readLimit * 4 : kNoLimit),
      pieceSize_(longLines == LongLines::Cut ? 0 : std::max(readLimit, kSmallestPiece)),
      wholeLimit_(longLines == LongLines::Cut ? rawLimit_ : pieceSize_) {
    // An empty block to begin with.
    Resize(kFirstBlockSize);
    IndexBlock();
    std::size_t kept = longLines == LongLines::Cut ? rawLimit_ : pieceSize_;
    pieced_.reserve(kept);
    converted_.reserve(kept);
}

bool LineReader::Fill() {
    if (sourceEnded_) return false;
    if (end_ == capacity_ && capacity_ < kBlockSize) Resize(capacity_ * 2);
    position_ = 0;
    end_ = source_.Read(block_.get(), capacity_);
    if (end_ == 0) sourceEnded_ = true;
    IndexBlock();
    return end_ > 0;
}

void LineReader::Resize(std::size_t capacity) {
    block_.reset(new char[capacity]);
    stops_.reset(new std::uint32_t[capacity + kPositionsSlack]);
    highs_.reset(new std::uint64_t[BitWords(capacity + 1)]);
    capacity_ = capacity;
}

void LineReader::IndexBlock() {
    IndexLines(block_.get(), end_, stops_.get(), highs_.get());
    nextStop_ = nextHigh_ = 0;
}

bool LineReader::Next(std::string_view& line) {
    if (skipLf_ && position_ < end_) {
        skipLf_ = false;
        if (block_[position_] == '\n') {
            ++position_;
            ++nextStop_;
        }
    }
    if (!skipLf_ && !ended_ && !midLine_ && LineInBlock(position_, line, EveryLineAsText)) return true;
    return NextAcrossBlocks(line);
}

void LineReader::CountLinePart(std::size_t part) {
    lineLength_ += part;
    if (lineLength_ > kLongestLine) throw LineTooLong(lineNumber_ + (midLine_ ? 0 : 1));
}

std::string_view LineReader::EndOfLine(bool high) {
    if (!midLine_) ++lineNumber_;
    midLine_ = false;
    if (pieceSize_ > 0) high = SkipAscii(pieced_.data(), 0, pieced_.size()) < pieced_.size();
    return Finished(pieced_, high);
}

std::string_view LineReader::NextPiece() {
    if (!midLine_) ++lineNumber_;
    midLine_ = true;
    std::size_t cut = CutCharacterStart(pieced_);
    carried_.assign(pieced_, cut);
    pieced_.resize(cut);
    bool high = SkipAscii(pieced_.data(), 0, pieced_.size()) < pieced_.size();
    return Finished(pieced_, high);
}

// A line that goes on into the next block, or one longer than LineInBlock hands out.
bool LineReader::NextAcrossBlocks(std::string_view& line) {
    if (ended_) return false;
    pieced_.clear();
    if (midLine_) {
        pieced_.append(carried_);
    } else {
        lineLength_ = 0;
    }
    bool straddles = midLine_;
    bool high = false;
    for (;;) {
        if (position_ == end_ && !Fill()) {
            ended_ = true;
            // A last line without a line end still counts.
            if (!straddles) return false;
            line = EndOfLine(high);
            return true;
        }
        if (skipLf_) {
            skipLf_ = false;
            if (block_[position_] == '\n') {
                ++position_;
                continue;
            }
        }
        // The line end after a CR may have been stepped over already.
        while (stops_[nextStop_] < position_) ++nextStop_;
        std::size_t stop = stops_[nextStop_];
        std::string_view part(block_.get() + position_, stop - position_);
        if (pieceSize_ > 0 && pieced_.size() + part.size() > pieceSize_) {
            // The piece is full: the rest of the part stays in the block for the next.
            std::size_t room = pieceSize_ - pieced_.size();
            CountLinePart(room);
            pieced_.append(part.substr(0, room));
            position_ += room;
            line = NextPiece();
            return true;
        }
        CountLinePart(part.size());
        if (HighBefore(position_, stop)) high = true;
        if (stop == end_) {
            // The line goes on in the next block.
            Gather(part);
            straddles = true;
            position_ = end_;
            continue;
        }
        char c = block_[stop];
        position_ = stop + 1;
        ++nextStop_;
        if (c == kCtrlZ) {
            ended_ = true;
            if (!straddles && part.empty()) return false;
        } else if (c == '\r') {
            skipLf_ = true;
        }
        if (straddles) {
            Gather(part);
            line = EndOfLine(high);
        } else {
            ++lineNumber_;
            line = Finished(part.substr(0, rawLimit_), high);
        }
        return true;
    }
}

std::string_view LineReader::Converted(std::string_view raw) {
    converted_.clear();
    std::size_t i = 0;
    while (i < raw.size() && converted_.size() < readLimit_) {
        std::size_t runStart = SkipAscii(raw.data(), i, raw.size());
        converted_.append(raw.substr(i, runStart - i));
        std::size_t runEnd = runStart;
        while (runEnd < raw.size() && IsHighByte(raw[runEnd])) ++runEnd;
        AppendAnsi(converted_, raw.substr(runStart, runEnd - runStart));
        i = runEnd;
    }
    return std::string_view(converted_).substr(0, readLimit_);
}

}  // namespace formats
