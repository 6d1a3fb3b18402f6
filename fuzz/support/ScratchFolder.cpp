#include "ScratchFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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
