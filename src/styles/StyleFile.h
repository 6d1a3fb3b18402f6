#pragma once
// The style file: a headerless run of StyleRecords, style number n at byte n * 139.
// Styles are never removed, only overwritten or appended. Failures throw IoError.

#include <string>
#include <vector>

#include "record/RecordFile.h"
#include "record/TypedRecordFile.h"
#include "styles/StyleRecord.h"

namespace platform {
class Messages;
}

namespace styles {

// Opened by bare name, so it lies in the current directory.
inline constexpr const char* kStyleFileName = "refdexg.sty";
// The style file of the working folder, or, when it has none, the one the desktop program
// keeps in its user folder (core::UserFolder) if there is one; else the working folder's,
// to be made.
std::string StyleFileToUse();

class StyleFile : public record::TypedRecordFile<StyleRecord> {
public:
    StyleFile()
        : TypedRecordFile(record::RecordFile(
              kStyleRecordSize, {"style file", "a copy of those bytes alone is a sound style file again"})) {}

    // False when the file cannot be opened (for reading and writing unless told otherwise).
    bool Open(const std::string& name, record::Access access = record::Access::ReadWrite);
    // Creates an empty file, or empties an existing one.
    void Create(const std::string& name);
    // Opens the file or begins a new one (record::RecordFile::OpenOrBegin).
    void OpenOrBegin(const std::string& name) { file_.OpenOrBegin(name); }
    bool IsOpen() const { return file_.IsOpen(); }

    // Styles are numbered as ints. Whole records only: a trailing partial record is not a style.
    int StyleCount() const { return static_cast<int>(Count()); }
    StyleRecord ReadStyle(int number) const { return Read(number); }
    // Writing at number = StyleCount() appends.
    void WriteStyle(int number, const StyleRecord& style) { Write(number, style); }
    int AppendStyle(const StyleRecord& style) { return static_cast<int>(Append(style)); }
};

// Start-up: opens the style file (in the current directory by default), or tells the user
// and creates one when it is missing: a copy of the starter styles when `starterStyles`
// names a file that can be read, else empty. The style names in file order.
std::vector<std::string> OpenStyleFile(StyleFile& file, platform::Messages& messages,
                                       const std::string& starterStyles,
                                       const std::string& fileName = kStyleFileName);

}  // namespace styles
