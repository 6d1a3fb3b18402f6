#include "import/InputFormats.h"

#include <array>

#include "import/BibtexImport.h"
#include "import/BrsImport.h"
#include "import/NlmImport.h"
#include "import/PsycLitImport.h"
#include "import/RisImport.h"

namespace import {
namespace {

struct Pass {
    long stored = 0;
    bool speculationFailed = false;
};

// The handler's own type, so that the call for every line is a direct one.
template <class Handler>
Pass ImportWith(const InputFormat& format, ByteSource& download,
                std::optional<core::ReferenceDatabase>& database, ImportHost& host, Utf8Decision decision) {
    Handler handler;
    LineReader reader(download, format.layout.ReadLimit, decision);
    ImportRun run(database, host, handler, format.layout);
    // A run that does not reach its end (an error, or a second reading) leaves the
    // database as it was.
    reader.ForEachLine([&](std::string_view line) { handler.Line(line, run); },
                       [&](std::string_view raw) { return handler.NeedsText(raw); });
    if (reader.SpeculationFailed()) return {0, true};
    run.Finish();
    return {run.StoredCount(), false};
}

template <class Handler>
long ImportAll(const InputFormat& format, ByteSource& download,
               std::optional<core::ReferenceDatabase>& database, ImportHost& host) {
    if (!database)
        return ImportWith<Handler>(format, download, database, host, Utf8Decision::ScanFirst).stored;
    // With a database open from the start the run asks nothing, so it can be undone: the
    // UTF-8 conversion is decided while reading, and should bytes that are not UTF-8
    // follow converted lines, the run is undone and read again byte for byte. Most
    // downloads are so read once instead of twice.
    Pass pass = ImportWith<Handler>(format, download, database, host, Utf8Decision::WhileReading);
    if (!pass.speculationFailed) return pass.stored;
    download.Rewind();
    return ImportWith<Handler>(format, download, database, host, Utf8Decision::Bytes).stored;
}

// PsycLit puts a whole abstract on one line, and RIS any value, so their lines are
// read far longer.
constexpr std::array<InputFormat, 5> kInputFormats = {{
    {DownloadFormat::Nlm,
     "NLM MEDLINE",
     "nlm",
     ".nlm",
     "NLM Format...",
     301,
     "*.lit",
     {150, 7},
     &ImportAll<NlmLines>},
    {DownloadFormat::PsycLit,
     "PsycLit",
     "psyclit",
     ".psyclit",
     "PsycLit Database...",
     302,
     "*.lit",
     {2500, 5},
     &ImportAll<PsycLitLines>},
    {DownloadFormat::Brs,
     "BRS Colleague",
     "brs",
     ".brs",
     "BRS Colleague...",
     303,
     "*.lit",
     {150, 4},
     &ImportAll<BrsLines>},
    {DownloadFormat::Ris, "RIS", "ris", ".ris", "RIS...", 304, "*.ris", {4000, 7}, &ImportAll<RisLines>},
    {DownloadFormat::Bibtex,
     "BibTeX",
     "bibtex",
     ".bib",
     "BibTeX...",
     305,
     "*.bib",
     {16384, 1},
     &ImportAll<BibtexLines>},
}};

}  // namespace

std::span<const InputFormat> InputFormats() { return kInputFormats; }

const InputFormat& FormatOf(DownloadFormat format) {
    for (const InputFormat& entry : kInputFormats)
        if (entry.format == format) return entry;
    throw std::logic_error("a download format without a row in the table of input formats");
}

const InputFormat* FormatForVerb(std::string_view verb) {
    for (const InputFormat& entry : kInputFormats)
        if (verb == entry.verb) return &entry;
    return nullptr;
}

const InputFormat* FormatForExtension(std::string_view extension) {
    for (const InputFormat& entry : kInputFormats)
        if (extension == entry.extension) return &entry;
    return nullptr;
}

std::string DownloadPatterns(const InputFormat& format) {
    return std::string(format.pattern) + ";*.txt;*.nbib";
}

std::string VerbList() {
    std::string list;
    for (std::size_t i = 0; i < kInputFormats.size(); ++i) {
        if (i > 0) list += i + 1 == kInputFormats.size() ? " or " : ", ";
        list += std::string(kInputFormats[i].verb) + " (" + kInputFormats[i].name + ")";
    }
    return list;
}

long ImportDownload(DownloadFormat format, ByteSource& download,
                    std::optional<core::ReferenceDatabase>& database, ImportHost& host) {
    const InputFormat& entry = FormatOf(format);
    return entry.run(entry, download, database, host);
}

}  // namespace import
