// Any bytes as a download of any format, read three ways: whole from memory, from a
// source that hands out a few bytes at a time (so that every line, CR LF, UTF-8 or
// UTF-16 character and Ctrl-Z falls across the edge of a block somewhere), and through
// the file reader from a file. Each way gives the same lines (or pieces of lines, each
// within the piece size) and the same records.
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
#include "formats/FormatTable.h"

using fuzzing::Require;

namespace {

struct Lines {
    std::vector<std::string> lines;
    std::vector<bool> goOn;
    std::vector<long> numbers;
    bool operator==(const Lines&) const = default;
};

Lines ReadLines(formats::ByteSource& source, const formats::FormatLayout& layout) {
    formats::LineReader reader(source, layout.ReadLimit, layout.Lines);
    Lines read;
    std::string_view line;
    while (reader.Next(line)) {
        read.lines.emplace_back(line);
        read.goOn.push_back(reader.LineGoesOn());
        read.numbers.push_back(reader.LineNumber());
    }
    return read;
}

// The lines the pieces make.
std::vector<std::string> Joined(const Lines& read) {
    std::vector<std::string> lines;
    bool open = false;
    for (std::size_t i = 0; i < read.lines.size(); ++i) {
        if (!open) lines.emplace_back();
        lines.back() += read.lines[i];
        open = read.goOn[i];
    }
    Require(!open);
    return lines;
}

class NoHost : public formats::ImportHost {
public:
    std::optional<std::string> DatabaseName() override { std::abort(); }
};

// The records the import stores into a new, empty database.
// The readers of the table's formats: an input's first byte picks one.
const std::vector<const formats::Reader*>& ReadFormats() {
    static const std::vector<const formats::Reader*> readers = [] {
        std::vector<const formats::Reader*> all;
        for (const formats::FileFormat& format : formats::FileFormats())
            if (format.reader) all.push_back(format.reader);
        return all;
    }();
    return readers;
}

std::string ImportedBytes(const formats::Reader& format, formats::ByteSource& source,
                          const std::string& name) {
    record::RecordFile file = record::MakeReferenceFile();
    file.Create(name);
    file.Close();
    std::unique_ptr<record::ReferenceDatabase> database = record::OpenDatabase(name);
    NoHost host;
    long stored = formats::ImportDownload(format, source, database, host).stored;
    Require(stored == database->RecordCount());
    std::string bytes(static_cast<std::size_t>(stored) * record::kReferenceRecordSize, '\0');
    if (stored > 0) database->ReadBlock(0, stored, reinterpret_cast<record::ReferenceRecord*>(bytes.data()));
    for (long n = 0; n < stored; ++n) fuzzing::CheckFieldsEnd(database->ReadRecord(n));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::ScratchFolder scratch;
    if (size < 2) return 0;
    const formats::Reader& format = *ReadFormats()[data[0] % ReadFormats().size()];
    const std::size_t piece = 1 + data[1] % 64;
    std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::string downloadName = scratch.File("download");
    fuzzing::WriteFile(downloadName, bytes.data(), bytes.size());

    // The format's own layout, and lines in pieces as small as a few characters.
    const formats::FormatLayout smallPieces{8 + data[1] % 32u, 1, formats::LongLines::InPieces};
    for (const formats::FormatLayout& layout : {format.layout, smallPieces}) {
        formats::MemorySource whole(bytes);
        testing_support::TrickleSource pieces(std::string(bytes), piece);
        formats::FileSource file;
        Require(file.Open(downloadName));
        Lines expected = ReadLines(whole, layout);
        Require(ReadLines(pieces, layout) == expected);
        Require(ReadLines(file, layout) == expected);
        // ASCII lines (no conversion looks across a piece's edge) are the pieces joined.
        if (layout.Lines == formats::LongLines::InPieces &&
            std::none_of(bytes.begin(), bytes.end(), [](char c) { return formats::IsHighByte(c); })) {
            formats::MemorySource again(bytes);
            Require(Joined(expected) == Joined(ReadLines(again, {1 << 20, 1, formats::LongLines::InPieces})));
        }
    }

    formats::MemorySource whole(bytes);
    testing_support::TrickleSource pieces(std::string(bytes), piece);
    formats::FileSource file;
    Require(file.Open(downloadName));
    std::string expected = ImportedBytes(format, whole, scratch.File("whole.rdx"));
    Require(ImportedBytes(format, pieces, scratch.File("pieces.rdx")) == expected);
    Require(ImportedBytes(format, file, scratch.File("file.rdx")) == expected);
    return 0;
}
