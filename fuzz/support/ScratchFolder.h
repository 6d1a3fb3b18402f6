#pragma once
// The files a fuzz target writes live in one folder of its own, emptied for every
// input and removed when the target ends, so that a run leaves nothing behind. The
// folder is made under $TMPDIR, else in memory (/dev/shm) where there is such a place.

#include <sys/stat.h>

#include <map>
#include <string>

namespace fuzzing {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Removes everything the last input left.
    void Clear() const;
    // The folder becomes the current directory (for what opens files by bare name).
    void Enter() const;

private:
    std::string path_;
};

// The files of a folder as they were when it was taken, put back for the next input
// without laying the folder out again: files added since are removed and changed or
// removed ones rewritten. A file counts as unchanged while its inode, size and change
// time are, which every write, rename over it and truncation alters.
class FolderSnapshot {
public:
    explicit FolderSnapshot(const ScratchFolder& folder);
    void Restore();

private:
    struct Kept {
        std::string bytes;
        struct stat status;
    };
    std::string path_;
    std::map<std::string, Kept> files_;
};

// Writes the bytes as the whole file.
void WriteFile(const std::string& name, const void* data, std::size_t size);

}  // namespace fuzzing
