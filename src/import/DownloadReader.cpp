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

namespace import {
namespace {

constexpr std::size_t kBlockSize = 256 * 1024;
constexpr char kCtrlZ = 0x1A;

std::uint64_t Load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Line ends and Ctrl-Z are the only bytes below 0x1B the reader stops at; a word
// with no byte below 0x1B holds none of them.
bool MayHoldStop(std::uint64_t word) { return ((word - kOnes * 0x1B) & ~word & kHighBits) != 0; }

bool IsStop(char c) { return c == '\r' || c == '\n' || c == kCtrlZ; }

// Position of the first line end or Ctrl-Z in [from, end), or end.
std::size_t FindStop(const char* data, std::size_t from, std::size_t end) {
    std::size_t i = from;
    while (i + 8 <= end && !MayHoldStop(Load8(data + i))) i += 8;
    while (i < end && !IsStop(data[i])) ++i;
    return i;
}

bool IsAscii(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8)
        if (Load8(text.data() + i) & kHighBits) return false;
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

}  // namespace

FileSource::~FileSource() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileSource::Open(const std::string& name) {
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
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

bool IsUtf8Download(ByteSource& source, std::span<char> buffer) {
    // An ASCII byte always ends a UTF-8 character, so each run of bytes above 0x7F
    // must be valid on its own; a run may go on into the next block.
    std::string run;
    bool sawHigh = false;
    for (;;) {
        std::size_t size = source.Read(buffer.data(), buffer.size());
        std::string_view data(buffer.data(), size);
        bool last = size == 0;
        if (std::size_t z = data.find(kCtrlZ); z != std::string_view::npos) {
            data = data.substr(0, z);
            last = true;
        }
        std::size_t i = 0;
        while (i < data.size()) {
            if (run.empty()) {
                std::size_t ascii = i;
                while (ascii + 8 <= data.size() && !(Load8(data.data() + ascii) & kHighBits)) ascii += 8;
                while (ascii < data.size() && !IsHigh(data[ascii])) ++ascii;
                i = ascii;
                if (i == data.size()) break;
            }
            std::size_t runEnd = i;
            while (runEnd < data.size() && IsHigh(data[runEnd])) ++runEnd;
            run.append(data.substr(i, runEnd - i));
            i = runEnd;
            if (i < data.size()) {
                if (!core::IsValidUtf8(run)) return false;
                sawHigh = true;
                run.clear();
            }
        }
        if (last) {
            if (!run.empty()) {
                if (!core::IsValidUtf8(run)) return false;
                sawHigh = true;
            }
            return sawHigh;
        }
    }
}

LineReader::LineReader(ByteSource& source, std::size_t readLimit)
    : source_(source), readLimit_(readLimit), rawLimit_(readLimit), block_(new char[kBlockSize]) {
    convertUtf8_ = IsUtf8Download(source_, std::span<char>(block_.get(), kBlockSize));
    source_.Rewind();
    if (convertUtf8_) rawLimit_ = readLimit * 4;
    pieced_.reserve(rawLimit_);
    converted_.reserve(rawLimit_);
}

bool LineReader::Fill() {
    if (sourceEnded_) return false;
    position_ = 0;
    end_ = source_.Read(block_.get(), kBlockSize);
    if (end_ == 0) sourceEnded_ = true;
    return end_ > 0;
}

bool LineReader::Next(std::string_view& line) {
    if (ended_) return false;
    pieced_.clear();
    bool straddles = false;
    for (;;) {
        if (position_ == end_ && !Fill()) {
            ended_ = true;
            // A last line without a line end still counts.
            if (!straddles) return false;
            line = Finished(pieced_);
            return true;
        }
        if (skipLf_) {
            skipLf_ = false;
            if (block_[position_] == '\n') {
                ++position_;
                continue;
            }
        }
        std::size_t stop = FindStop(block_.get(), position_, end_);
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
        if (c == kCtrlZ) {
            ended_ = true;
            if (!straddles && part.empty()) return false;
        } else if (c == '\r') {
            skipLf_ = true;
        }
        if (straddles) {
            if (pieced_.size() < rawLimit_) pieced_.append(part.substr(0, rawLimit_ - pieced_.size()));
            line = Finished(pieced_);
        } else {
            line = Finished(part.substr(0, rawLimit_));
        }
        return true;
    }
}

std::string_view LineReader::Finished(std::string_view raw) {
    if (!convertUtf8_ || IsAscii(raw)) return raw.substr(0, readLimit_);
    converted_.clear();
    std::size_t i = 0;
    while (i < raw.size() && converted_.size() < readLimit_) {
        std::size_t high = i;
        while (high < raw.size() && !IsHigh(raw[high])) ++high;
        converted_.append(raw.substr(i, high - i));
        std::size_t runEnd = high;
        while (runEnd < raw.size() && IsHigh(raw[runEnd])) ++runEnd;
        // Runs are short (an accented letter or two): the result fits the string's own buffer.
        converted_.append(core::Utf8ToAnsi(raw.substr(high, runEnd - high)));
        i = runEnd;
    }
    return std::string_view(converted_).substr(0, readLimit_);
}

}  // namespace import
