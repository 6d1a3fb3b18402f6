// Any bytes as a download of any format, read three ways: whole from memory, from a
// source that hands out a few bytes at a time (so that every line, CR LF, UTF-8
// character and Ctrl-Z falls across the edge of a block somewhere), and through the
// file reader from a file. Each way gives the same lines and the same records.
//
// Input: one byte for the format (its value modulo the number of input formats), one for
// the piece size (1 to 64), then the download.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "RecordChecks.h"
#include "ScratchFolder.h"
#include "TrickleSource.h"
#include "import/InputFormats.h"

using fuzzing::Require;

namespace {

struct Lines {
    std::vector<std::string> lines;
    bool speculationFailed = false;
    bool operator==(const Lines&) const = default;
};

Lines ReadLines(import::ByteSource& source, std::size_t limit, import::Utf8Decision decision) {
    import::LineReader reader(source, limit, decision);
    Lines read;
    std::string_view line;
    while (reader.Next(line)) read.lines.emplace_back(line);
    read.speculationFailed = reader.SpeculationFailed();
    return read;
}

class NoHost : public import::ImportHost {
public:
    std::optional<std::string> DatabaseName() override { std::abort(); }
};

// The records the import stores into a new, empty database.
std::string ImportedBytes(import::DownloadFormat format, import::ByteSource& source,
                          const std::string& name) {
    core::RecordFile file = core::MakeReferenceFile();
    file.Create(name);
    std::optional<core::ReferenceDatabase> database = core::ReferenceDatabase::Adopt(std::move(file));
    NoHost host;
    long stored = import::ImportDownload(format, source, database, host);
    Require(stored == database->RecordCount());
    std::string bytes(static_cast<std::size_t>(stored) * core::kReferenceRecordSize, '\0');
    if (stored > 0) database->File().ReadBlock(0, stored, bytes.data());
    for (long n = 0; n < stored; ++n) fuzzing::CheckFieldsEnd(database->ReadRecord(n));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::ScratchFolder scratch;
    if (size < 2) return 0;
    const import::InputFormat& input = import::InputFormats()[data[0] % import::InputFormats().size()];
    const import::DownloadFormat format = input.format;
    const std::size_t piece = 1 + data[1] % 64;
    std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string downloadName = scratch.File("download");
    fuzzing::WriteFile(downloadName, bytes.data(), bytes.size());

    std::size_t limit = input.layout.ReadLimit;
    for (auto decision :
         {import::Utf8Decision::ScanFirst, import::Utf8Decision::WhileReading, import::Utf8Decision::Bytes}) {
        import::MemorySource whole(bytes);
        testing_support::TrickleSource pieces(std::string(bytes), piece);
        import::FileSource file;
        Require(file.Open(downloadName));
        Lines expected = ReadLines(whole, limit, decision);
        Lines inPieces = ReadLines(pieces, limit, decision);
        Lines fromFile = ReadLines(file, limit, decision);
        // Deciding while reading may start converting on a block that is UTF-8 so far and
        // then meet bytes that are not: how far it got depends on where blocks end, and
        // the caller reads the download again byte for byte (the import checks below).
        if (decision == import::Utf8Decision::WhileReading &&
            (expected.speculationFailed || inPieces.speculationFailed || fromFile.speculationFailed))
            continue;
        Require(inPieces == expected);
        Require(fromFile == expected);
    }

    import::MemorySource whole(bytes);
    testing_support::TrickleSource pieces(std::string(bytes), piece);
    import::FileSource file;
    Require(file.Open(downloadName));
    std::string expected = ImportedBytes(format, whole, scratch.File("whole.rdx"));
    Require(ImportedBytes(format, pieces, scratch.File("pieces.rdx")) == expected);
    Require(ImportedBytes(format, file, scratch.File("file.rdx")) == expected);
    return 0;
}
