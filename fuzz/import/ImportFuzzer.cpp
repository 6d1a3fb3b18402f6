// Any bytes as a download: the import must store records whose every field ends
// inside its width, and never read or write out of bounds (the sanitizers watch).

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/EditingState.h"
#include "import/DownloadImport.h"

namespace {

class DecliningHost : public import::ImportHost {
public:
    std::optional<std::string> DatabaseName() override { return std::nullopt; }
};

const std::string& DatabaseFile() {
    static const std::string name = [] {
        // In memory where there is such a place: the run writes the database for every input.
        char pattern[] = "/dev/shm/refdex-fuzz-XXXXXX";
        int fd = mkstemp(pattern);
        if (fd < 0) std::abort();
        close(fd);
        return std::string(pattern);
    }();
    return name;
}

template <std::size_t N>
void CheckField(const char (&field)[N]) {
    if (std::memchr(field, '\0', N) == nullptr) std::abort();
}

void CheckRecord(const core::ReferenceRecord& r) {
    CheckField(r.Authors);
    CheckField(r.Title);
    CheckField(r.Journal);
    CheckField(r.Year);
    CheckField(r.JournalCopy);
    CheckField(r.Volume);
    CheckField(r.Issue);
    CheckField(r.Pages);
    CheckField(r.Editor);
    CheckField(r.Publisher);
    CheckField(r.City);
    CheckField(r.Abstract);
    if (!core::FieldEmpty(r.Editor) || !core::FieldEmpty(r.Publisher) || !core::FieldEmpty(r.City))
        std::abort();
}

constexpr import::DownloadFormat kFormat = import::DownloadFormat::REFDEX_FUZZ_FORMAT;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    DecliningHost host;
    {
        // No database, every save declined: the shown item comes back untouched.
        core::EditingState state;
        std::memset(&state.EditingRecord, 'x', sizeof state.EditingRecord);
        const core::ReferenceRecord shown = state.EditingRecord;
        import::MemorySource source(bytes);
        if (import::ImportDownload(kFormat, source, state, host) != 0) std::abort();
        if (std::memcmp(&state.EditingRecord, &shown, sizeof shown) != 0) std::abort();
    }
    {
        core::EditingState state;
        core::RecordFile file = core::MakeReferenceFile();
        file.Create(DatabaseFile());
        state.database = core::ReferenceDatabase::Adopt(std::move(file));
        import::MemorySource source(bytes);
        long stored = import::ImportDownload(kFormat, source, state, host);
        if (stored != state.database->RecordCount()) std::abort();
        for (long n = 0; n < stored; ++n) CheckRecord(state.database->ReadRecord(n));
    }
    return 0;
}
