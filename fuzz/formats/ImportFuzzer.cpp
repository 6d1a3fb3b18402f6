// Any bytes as a download: the import must store records whose every field ends
// inside its width (and no book fields but in a book), never read or
// write out of bounds (the sanitizers watch), and give the same records whether it
// decides on UTF-8 before reading (no database open) or while reading (a database
// open from the start).

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "RecordChecks.h"
#include "ScratchFolder.h"
#include "core/EditingState.h"
#include "formats/FormatTable.h"

namespace {

// Creates the database it is asked for, always the same scratch file.
class CreatingHost : public formats::ImportHost {
public:
    explicit CreatingHost(std::string fileName) : name(std::move(fileName)) {}
    std::optional<std::string> DatabaseName() override { return name; }
    std::string name;
};

std::string Bytes(const record::ReferenceDatabase& database) {
    std::string bytes(static_cast<std::size_t>(database.RecordCount()) * record::kReferenceRecordSize, '\0');
    if (!bytes.empty())
        database.ReadBlock(0, database.RecordCount(),
                           reinterpret_cast<record::ReferenceRecord*>(bytes.data()));
    return bytes;
}

// The target's format, by the word of its row (the build names it).
const formats::Reader& kFormat = *formats::FormatForVerb(REFDEX_FUZZ_FORMAT)->reader;
constexpr std::string_view kVerb = REFDEX_FUZZ_FORMAT;
// The PsycLit and BRS downloads hold articles only; NLM's also holds NCBI's books, and
// RIS and BibTeX carry books, with their editors, publishers and cities.
constexpr bool kArticlesOnly = kVerb == "psyclit" || kVerb == "brs";
// In an NLM download a publisher or a city comes only with a book.
constexpr bool kBooksMarked = kVerb == "nlm";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::ScratchFolder scratch;
    static CreatingHost host(scratch.File("created.rdx"));
    static const std::string openFile = scratch.File("open.rdx");
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // No database open: one is created for the first record, the item shown stays.
    core::EditingState created;
    std::memset(&created.EditingRecord, 'x', sizeof created.EditingRecord);
    const record::ReferenceRecord shown = created.EditingRecord;
    formats::MemorySource first(bytes);
    long stored = formats::ImportDownload(kFormat, first, created.database, host).stored;
    if (std::memcmp(&created.EditingRecord, &shown, sizeof shown) != 0) std::abort();
    if (stored != (created.DatabaseOpen() ? created.database->RecordCount() : 0)) std::abort();

    // A database open from the start.
    core::EditingState open;
    record::RecordFile file = record::MakeReferenceFile();
    file.Create(openFile);
    file.Close();
    open.database = record::OpenDatabase(openFile);
    formats::MemorySource second(bytes);
    if (formats::ImportDownload(kFormat, second, open.database, host).stored != stored) std::abort();
    for (long n = 0; n < stored; ++n) {
        record::ReferenceRecord record = open.database->ReadRecord(n);
        fuzzing::CheckFieldsEnd(record);
        // A download of articles fills no book fields.
        if (kArticlesOnly && (!record::FieldEmpty(record.Editor) || !record::FieldEmpty(record.Publisher) ||
                              !record::FieldEmpty(record.City)))
            std::abort();
        if (kBooksMarked && record::FieldEmpty(record.Editor) &&
            (!record::FieldEmpty(record.Publisher) || !record::FieldEmpty(record.City)))
            std::abort();
    }
    if (stored > 0 && Bytes(*open.database) != Bytes(*created.database)) std::abort();
    return 0;
}
