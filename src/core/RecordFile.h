#pragma once
// Every fixed-size record file of the program (databases, projects, the scratch
// record file, the style file) is one of these: a headerless run of records of
// one size. Failures other than "cannot be opened" throw IoError.

#include <cstddef>
#include <string>

namespace core {

// Files that are only read are opened read-only, so that a file the user may only
// read can still be appended from, pasted from or searched.
enum class Access { ReadWrite, ReadOnly };

class RecordFile {
public:
    explicit RecordFile(std::size_t recordSize) : recordSize_(recordSize) {}
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;

    // Opens an existing file (for reading and writing unless told otherwise); false when
    // it cannot be opened.
    bool Open(const std::string& name, Access access = Access::ReadWrite);
    // Creates the file, or truncates it when it exists.
    void Create(const std::string& name);
    // Writes go to a temporary file beside `target` until CommitReplace renames it
    // over the target, so the target is always either the old file or the new one.
    void CreateReplacing(const std::string& target);
    void CommitReplace();

    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Name() const { return name_; }
    std::size_t RecordSize() const { return recordSize_; }
    void Close();

    // Whole records only: a trailing partial record is not counted.
    long Count() const;
    void Read(long n, void* record) const { ReadBlock(n, 1, record); }
    // Writing at n = Count() appends.
    void Write(long n, const void* record) { WriteBlock(n, 1, record); }
    void ReadBlock(long first, long count, void* records) const;
    void WriteBlock(long first, long count, const void* records);
    void Truncate(long count);

    // Test hook: the n-th write from now (counting every file) fails with `code`;
    // 0 turns it off.
    static void FailAtWrite(int n, int code);

private:
    void Throw(int code, const char* operation) const;
    void CloseDescriptor();

    std::size_t recordSize_;
    int fd_ = -1;
    std::string name_;
    std::string replaceTarget_;
};

}  // namespace core
