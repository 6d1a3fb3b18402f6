#pragma once
// The style file: a headerless run of StyleRecords, style number n at byte n * 139.
// Styles are never removed, only overwritten or appended. Failures throw IoError.

#include <string>

#include "core/RecordFile.h"
#include "styles/StyleRecord.h"

namespace styles {

// Opened by bare name, so it lies in the current directory.
inline constexpr const char* kStyleFileName = "refdexg.sty";

class StyleFile {
public:
    StyleFile() : file_(kStyleRecordSize) {}

    // False when the file cannot be opened (for reading and writing unless told otherwise).
    bool Open(const std::string& name, core::Access access = core::Access::ReadWrite);
    // Creates an empty file, or empties an existing one.
    void Create(const std::string& name);
    // Opens the file, or makes an empty one when there is none.
    void OpenOrCreate(const std::string& name) { file_.OpenOrCreate(name); }
    bool IsOpen() const { return file_.IsOpen(); }
    core::RecordFile& File() { return file_; }
    const core::RecordFile& File() const { return file_; }
    const std::string& Name() const { return file_.Name(); }

    // Whole records only: a trailing partial record is not a style.
    int StyleCount() const;
    StyleRecord ReadStyle(int number) const;
    // Writing at number = StyleCount() appends.
    void WriteStyle(int number, const StyleRecord& style);
    // Appends at the end the file has under its lock; returns the style's number.
    int AppendStyle(const StyleRecord& style);

private:
    core::RecordFile file_;
};

}  // namespace styles
