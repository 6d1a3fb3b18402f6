#include "import/DownloadReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/AnsiText.h"
#include "core/IoError.h"
#include "core/RegularFile.h"
#include "import/LineIndex.h"

namespace import {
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
    if (!core::KeepIfRegularFile(fd)) return false;
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    name_ = name;
    return true;
}

std::size_t FileSource::Read(char* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) throw core::IoError(errno, name_, "read");
    }
}

void FileSource::Rewind() {
    if (::lseek(fd_, 0, SEEK_SET) != 0) throw core::IoError(errno, name_, "read");
}

std::size_t MemorySource::Read(char* buffer, std::size_t size) {
    std::size_t n = std::min(size, bytes_.size() - position_);
    if (n == 0) return 0;
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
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
// byte of the same number, as core::Utf8ToAnsi would say at more cost; -1 for any other.
int Latin1Letter(std::string_view run) {
    if (run.size() != 2) return -1;
    auto lead = static_cast<unsigned char>(run[0]);
    auto next = static_cast<unsigned char>(run[1]);
    if ((next & 0xC0) != 0x80) return -1;
    if (lead == 0xC3) return 0xC0 | (next & 0x3F);
    if (lead == 0xC2 && next >= 0xA0) return next;
    return -1;
}

}  // namespace

bool Utf8Check::Add(std::string_view block, const std::uint64_t* highs) {
    // An ASCII byte always ends a UTF-8 character, so each run of bytes above 0x7F
    // must be valid on its own; a run may go on into the next block.
    if (!run_.empty() && (block.empty() || !IsHighByte(block[0]))) {
        if (!Finish()) return false;
        run_.clear();
    }
    for (std::size_t first = NextSetBit(highs, 0); first < block.size();) {
        std::size_t end = first + 1;
        while (end < block.size() && IsHighByte(block[end])) ++end;
        std::string_view piece = block.substr(first, end - first);
        if (end == block.size()) {
            // Checked up to a character the block's end may have cut; only that waits
            // for the next block, so the check keeps at most three bytes.
            run_.append(piece);
            std::size_t cut = CutCharacterStart(run_);
            if (!core::IsValidUtf8(std::string_view(run_).substr(0, cut))) return false;
            if (cut > 0) sawHigh_ = true;
            run_.erase(0, cut);
        } else if (run_.empty()) {
            if (!core::IsValidUtf8(piece)) return false;
            sawHigh_ = true;
        } else {
            run_.append(piece);
            if (!Finish()) return false;
            run_.clear();
        }
        first = NextSetBit(highs, end);
    }
    return true;
}

bool Utf8Check::Finish() {
    if (run_.empty()) return true;
    sawHigh_ = true;
    return core::IsValidUtf8(run_);
}

LineReader::LineReader(ByteSource& source, std::size_t readLimit, Utf8Decision decision)
    : source_(source),
      readLimit_(readLimit),
      rawLimit_(readLimit * 4),
      decision_(decision),
      deciding_(decision != Utf8Decision::Bytes) {
    // An empty block to begin with.
    Resize(kFirstBlockSize);
    IndexBlock();
    if (decision_ == Utf8Decision::ScanFirst) {
        while (deciding_ && Fill()) {
        }
        convertUtf8_ = deciding_ && utf8_.SawHigh();
        deciding_ = false;
        source_.Rewind();
        sourceEnded_ = false;
        position_ = end_ = 0;
        IndexBlock();
    }
    pieced_.reserve(rawLimit_);
    converted_.reserve(rawLimit_);
}

bool LineReader::Fill() {
    if (sourceEnded_) return false;
    if (end_ == capacity_ && capacity_ < kBlockSize) Resize(capacity_ * 2);
    position_ = 0;
    end_ = source_.Read(block_.get(), capacity_);
    if (end_ == 0) sourceEnded_ = true;
    IndexBlock();
    if (deciding_) DecideOnUtf8();
    if (speculationFailed_) end_ = 0;
    return end_ > 0;
}

// Before the block's lines are handed out, the bytes read so far (up to a Ctrl-Z)
// are checked. The first byte above 0x7F that is part of valid UTF-8 starts the
// conversion; bytes that are not UTF-8 before it settle that nothing is converted,
// and after it they make the lines handed out so far wrong.
void LineReader::DecideOnUtf8() {
    std::string_view data(block_.get(), end_);
    std::size_t z = data.find(kCtrlZ);
    bool last = end_ == 0 || z != std::string_view::npos;
    data = data.substr(0, z);
    // Only the high bytes before a Ctrl-Z count.
    bool valid = utf8_.Add(data, highs_.get()) && (!last || utf8_.Finish());
    if (!valid) {
        deciding_ = false;
        speculationFailed_ = convertUtf8_;
        convertUtf8_ = false;
    } else if (utf8_.SawHigh() && decision_ == Utf8Decision::WhileReading) {
        convertUtf8_ = true;
    }
    // Reading the whole download first, it ends at a Ctrl-Z.
    if (last && decision_ == Utf8Decision::ScanFirst) sourceEnded_ = true;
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
    if (!skipLf_ && !ended_ && LineInBlock(position_, line, EveryLineAsText)) return true;
    return NextAcrossBlocks(line);
}

bool LineReader::NextAcrossBlocks(std::string_view& line) {
    if (ended_) return false;
    pieced_.clear();
    bool straddles = false;
    bool high = false;
    for (;;) {
        if (position_ == end_ && !Fill()) {
            ended_ = true;
            // A last line without a line end still counts.
            if (!straddles || speculationFailed_) return false;
            line = Finished(pieced_, high);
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
        if (HighBefore(position_, stop)) high = true;
        std::string_view part(block_.get() + position_, stop - position_);
        if (stop == end_) {
            // The line goes on in the next block.
            if (pieced_.size() < rawLimit_) pieced_.append(part.substr(0, rawLimit_ - pieced_.size()));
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
            if (pieced_.size() < rawLimit_) pieced_.append(part.substr(0, rawLimit_ - pieced_.size()));
            line = Finished(pieced_, high);
        } else {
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
        std::string_view run = raw.substr(runStart, runEnd - runStart);
        if (int byte = Latin1Letter(run); byte >= 0) {
            converted_ += static_cast<char>(byte);
        } else {
            // Runs are short (an accented letter or two): the result fits the string's own buffer.
            converted_.append(core::Utf8ToAnsi(run));
        }
        i = runEnd;
    }
    return std::string_view(converted_).substr(0, readLimit_);
}

}  // namespace import
