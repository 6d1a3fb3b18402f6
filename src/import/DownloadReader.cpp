#include "import/DownloadReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/AnsiText.h"
#include "core/IoError.h"

namespace import {
namespace {

constexpr std::size_t kBlockSize = 128 * 1024;
// Room for a position per byte and the four written ahead.
constexpr std::size_t kPositionsSize = kBlockSize + 64;
constexpr char kCtrlZ = 0x1A;

bool IsStop(char c) { return c == '\r' || c == '\n' || c == kCtrlZ; }

bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

// Without a popcount instruction in the baseline instruction set, the compiler would call out for it.
std::size_t BitCount(std::uint64_t m) {
    m -= (m >> 1) & 0x5555555555555555ULL;
    m = (m & 0x3333333333333333ULL) + ((m >> 2) & 0x3333333333333333ULL);
    m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<std::size_t>((m * 0x0101010101010101ULL) >> 56);
}

// Appends the positions base + (each set bit of mask). Four are written without
// looking, so that the usual one or two cost no branch each; the arrays have room.
void AddPositions(std::uint32_t* out, std::size_t& count, std::size_t base, std::uint64_t mask) {
    std::size_t bits = BitCount(mask);
    std::uint32_t* to = out + count;
    for (std::size_t k = 0; k < 4 || k < bits; ++k) {
        to[k] =
            static_cast<std::uint32_t>(base + static_cast<std::size_t>(__builtin_ctzll(mask | (1ULL << 63))));
        mask &= mask - 1;
    }
    count += bits;
}

// Position of the first byte above 0x7F in [from, end), or end.
std::size_t SkipAscii(const char* data, std::size_t from, std::size_t end) {
    std::size_t i = from;
#if defined(__SSE2__)
    for (; i + 16 <= end; i += 16) {
        unsigned highs = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i))));
        if (highs != 0) return i + static_cast<unsigned>(__builtin_ctz(highs));
    }
#endif
    while (i < end && !IsHigh(data[i])) ++i;
    return i;
}

#if defined(__SSE2__)
// The 64 bytes at data: which are line ends or Ctrl-Z, and which are above 0x7F.
void Classify64(const char* data, std::uint64_t& stops, std::uint64_t& highs) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i ctrlZ = _mm_set1_epi8(kCtrlZ);
    stops = highs = 0;
    for (int k = 0; k < 4; ++k) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * k));
        __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                    _mm_cmpeq_epi8(bytes, ctrlZ));
        stops |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(stop))) << (16 * k);
        highs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(bytes))) << (16 * k);
    }
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define REFDEX_HAS_AVX2_PATH 1
#define REFDEX_AVX2 __attribute__((target("avx2,bmi,popcnt")))
// The same with 32-byte vectors and the bit instructions, where the processor has them.
REFDEX_AVX2 inline void AddPositionsAvx2(std::uint32_t* out, std::size_t& count, std::size_t base,
                                         std::uint64_t mask) {
    auto bits = static_cast<std::size_t>(_mm_popcnt_u64(mask));
    std::uint32_t* to = out + count;
    for (std::size_t k = 0; k < 4 || k < bits; ++k) {
        to[k] = static_cast<std::uint32_t>(base + _tzcnt_u64(mask));
        mask = _blsr_u64(mask);
    }
    count += bits;
}

REFDEX_AVX2 inline std::uint64_t StopBits32(const char* data) {
    __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
    __m256i stop = _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\r')),
                                                   _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'))),
                                   _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(kCtrlZ)));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(stop));
}

REFDEX_AVX2 inline std::uint64_t HighBits32(const char* data) {
    return static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data))));
}

REFDEX_AVX2 std::size_t IndexChunksAvx2(const char* data, std::size_t end, std::uint32_t* stops,
                                        std::size_t& stopCount, std::uint32_t* highs,
                                        std::size_t& highCount) {
    std::size_t i = 0;
    for (; i + 64 <= end; i += 64) {
        std::uint64_t stopBits = StopBits32(data + i) | StopBits32(data + i + 32) << 32;
        std::uint64_t highBits = HighBits32(data + i) | HighBits32(data + i + 32) << 32;
        AddPositionsAvx2(stops, stopCount, i, stopBits);
        if (highBits != 0) AddPositionsAvx2(highs, highCount, i, highBits);
    }
    return i;
}
#endif

// Indexes whole 64-byte chunks from the start; returns where the bytes left begin.
std::size_t IndexChunks(const char* data, std::size_t end, std::uint32_t* stops, std::size_t& stopCount,
                        std::uint32_t* highs, std::size_t& highCount) {
#if defined(REFDEX_HAS_AVX2_PATH)
    static const bool avx2 =
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") && __builtin_cpu_supports("popcnt");
    if (avx2) return IndexChunksAvx2(data, end, stops, stopCount, highs, highCount);
#endif
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 64 <= end; i += 64) {
        std::uint64_t stopBits, highBits;
        Classify64(data + i, stopBits, highBits);
        AddPositions(stops, stopCount, i, stopBits);
        if (highBits != 0) AddPositions(highs, highCount, i, highBits);
    }
#endif
    return i;
}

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
                i = SkipAscii(data.data(), i, data.size());
                if (i == data.size()) break;
            }
            std::size_t runEnd = i;
            while (runEnd < data.size() && IsHigh(data[runEnd])) ++runEnd;
            std::string_view piece = data.substr(i, runEnd - i);
            i = runEnd;
            if (i == data.size()) {
                run.append(piece);
            } else if (run.empty()) {
                if (!core::IsValidUtf8(piece)) return false;
                sawHigh = true;
            } else {
                run.append(piece);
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
    : source_(source),
      readLimit_(readLimit),
      rawLimit_(readLimit),
      block_(new char[kBlockSize]),
      stops_(new std::uint32_t[kPositionsSize]),
      highs_(new std::uint32_t[kPositionsSize]) {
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
    IndexBlock();
    return end_ > 0;
}

void LineReader::IndexBlock() {
    const char* data = block_.get();
    stopCount_ = nextStop_ = highCount_ = nextHigh_ = 0;
    std::size_t i = IndexChunks(data, end_, stops_.get(), stopCount_, highs_.get(), highCount_);
    for (; i < end_; ++i) {
        if (IsStop(data[i])) stops_[stopCount_++] = static_cast<std::uint32_t>(i);
        if (IsHigh(data[i])) highs_[highCount_++] = static_cast<std::uint32_t>(i);
    }
}

bool LineReader::Next(std::string_view& line) {
    if (ended_) return false;
    pieced_.clear();
    bool straddles = false;
    bool high = false;
    for (;;) {
        if (position_ == end_ && !Fill()) {
            ended_ = true;
            // A last line without a line end still counts.
            if (!straddles) return false;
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
        while (nextStop_ < stopCount_ && stops_[nextStop_] < position_) ++nextStop_;
        std::size_t stop = nextStop_ < stopCount_ ? stops_[nextStop_] : end_;
        while (nextHigh_ < highCount_ && highs_[nextHigh_] < stop) {
            high = true;
            ++nextHigh_;
        }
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
        while (runEnd < raw.size() && IsHigh(raw[runEnd])) ++runEnd;
        // Runs are short (an accented letter or two): the result fits the string's own buffer.
        converted_.append(core::Utf8ToAnsi(raw.substr(runStart, runEnd - runStart)));
        i = runEnd;
    }
    return std::string_view(converted_).substr(0, readLimit_);
}

}  // namespace import
