#include "core/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "core/IoError.h"

namespace core {
namespace {

int writesUntilFailure = 0;
int injectedFailureCode = 0;

bool InjectedWriteFailure(int& code) {
    if (writesUntilFailure <= 0) return false;
    if (--writesUntilFailure > 0) return false;
    code = injectedFailureCode;
    return true;
}

}  // namespace

void RecordFile::FailAtWrite(int n, int code) {
    writesUntilFailure = n;
    injectedFailureCode = code;
}

RecordFile::~RecordFile() { CloseDescriptor(); }

RecordFile::RecordFile(RecordFile&& other) noexcept
    : recordSize_(other.recordSize_),
      fd_(std::exchange(other.fd_, -1)),
      name_(std::move(other.name_)),
      replaceTarget_(std::move(other.replaceTarget_)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        CloseDescriptor();
        recordSize_ = other.recordSize_;
        fd_ = std::exchange(other.fd_, -1);
        name_ = std::move(other.name_);
        replaceTarget_ = std::move(other.replaceTarget_);
    }
    return *this;
}

void RecordFile::Throw(int code, const char* operation) const { throw IoError(code, name_, operation); }

void RecordFile::CloseDescriptor() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!replaceTarget_.empty()) {
        // An uncommitted replacement is abandoned: the target keeps its old content.
        ::unlink(name_.c_str());
        replaceTarget_.clear();
    }
}

bool RecordFile::Open(const std::string& name, Access access) {
    CloseDescriptor();
    int fd = ::open(name.c_str(), (access == Access::ReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    name_ = name;
    return true;
}

void RecordFile::Create(const std::string& name) {
    CloseDescriptor();
    name_ = name;
    fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) Throw(errno, "create");
}

void RecordFile::CreateReplacing(const std::string& target) {
    CloseDescriptor();
    name_ = target + ".partial";
    fd_ = ::open(name_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) Throw(errno, "create");
    replaceTarget_ = target;
}

void RecordFile::CommitReplace() {
    if (::fsync(fd_) != 0) Throw(errno, "sync");
    if (std::rename(name_.c_str(), replaceTarget_.c_str()) != 0) Throw(errno, "rename");
    name_ = std::exchange(replaceTarget_, std::string());
}

void RecordFile::Close() { CloseDescriptor(); }

long RecordFile::Count() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) Throw(errno, "size of");
    return static_cast<long>(static_cast<std::size_t>(info.st_size) / recordSize_);
}

void RecordFile::ReadBlock(long first, long count, void* records) const {
    auto* out = static_cast<char*>(records);
    std::size_t want = static_cast<std::size_t>(count) * recordSize_;
    off_t offset = static_cast<off_t>(first) * static_cast<off_t>(recordSize_);
    while (want > 0) {
        ssize_t got = ::pread(fd_, out, want, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Throw(errno, "read");
        // Reading past the last whole record is the reader's fault, reported like a
        // read error: the convention has no quieter way for it.
        if (got == 0) Throw(EIO, "read past the end of");
        out += got;
        want -= static_cast<std::size_t>(got);
        offset += got;
    }
}

void RecordFile::WriteBlock(long first, long count, const void* records) {
    int injected = 0;
    if (InjectedWriteFailure(injected)) Throw(injected, "write");
    const auto* in = static_cast<const char*>(records);
    std::size_t want = static_cast<std::size_t>(count) * recordSize_;
    off_t offset = static_cast<off_t>(first) * static_cast<off_t>(recordSize_);
    while (want > 0) {
        ssize_t put = ::pwrite(fd_, in, want, offset);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) Throw(put < 0 ? errno : ENOSPC, "write");
        in += put;
        want -= static_cast<std::size_t>(put);
        offset += put;
    }
}

void RecordFile::Truncate(long count) {
    int injected = 0;
    if (InjectedWriteFailure(injected)) Throw(injected, "truncate");
    if (::ftruncate(fd_, static_cast<off_t>(count) * static_cast<off_t>(recordSize_)) != 0)
        Throw(errno, "truncate");
}

}  // namespace core
