#include "ScratchFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fuzzing {

namespace {

std::string ScratchParent() {
    if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0') return tmp;
    return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
}

}  // namespace

ScratchFolder::ScratchFolder() {
    std::string pattern = ScratchParent() + "/refdex-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (std::filesystem::current_path(ignored) == path_) std::filesystem::current_path("/", ignored);
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::Clear() const {
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        std::filesystem::remove_all(entry.path());
}

void ScratchFolder::Enter() const { std::filesystem::current_path(path_); }

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

std::string ReadWhole(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) std::abort();
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

FolderSnapshot::FolderSnapshot(const ScratchFolder& folder) : path_(folder.Path()) {
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        if (!entry.is_regular_file()) std::abort();
        Kept& kept = files_[entry.path().filename()];
        kept.bytes = ReadWhole(entry.path());
        if (::stat(entry.path().c_str(), &kept.status) != 0) std::abort();
    }
}

void FolderSnapshot::Restore() {
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        if (!files_.contains(entry.path().filename())) std::filesystem::remove_all(entry.path());
    for (auto& [name, kept] : files_) {
        std::string file = path_ + "/" + name;
        struct stat now {};
        if (::stat(file.c_str(), &now) == 0 && SameFile(now, kept.status)) continue;
        std::filesystem::remove_all(file);
        WriteFile(file, kept.bytes.data(), kept.bytes.size());
        if (::chmod(file.c_str(), kept.status.st_mode & 07777) != 0) std::abort();
        if (::stat(file.c_str(), &kept.status) != 0) std::abort();
    }
}

void WriteFile(const std::string& name, const void* data, std::size_t size) {
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) std::abort();
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = write(fd, bytes, size);
        if (written <= 0) std::abort();
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    close(fd);
}

}  // namespace fuzzing
