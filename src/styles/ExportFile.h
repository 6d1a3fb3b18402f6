#pragma once
// The export text file. Every entry goes to the disk before Append returns: the
// program may end without closing the file, and nothing written may be lost then.

#include <string>
#include <string_view>

namespace styles {

class ExportFile {
public:
    ExportFile() = default;
    ~ExportFile();
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    // Creates the file, or empties an existing one; throws IoError when it cannot.
    void Create(const std::string& name);
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Name() const { return name_; }
    // The text, a line end and an empty line.
    void AppendEntry(std::string_view text);
    // The errno of a failed close, 0 when it closed; each entry was synced already.
    int Close();

private:
    void Write(std::string_view bytes);

    int fd_ = -1;
    // A device or a pipe, which takes no sync.
    bool stream_ = false;
    std::string name_;
};

}  // namespace styles
