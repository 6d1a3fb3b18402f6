#include "formats/InputFormats.h"

#include <array>

#include "formats/bibtex/BibtexImport.h"
#include "formats/brs/BrsImport.h"
#include "formats/nlm/NlmImport.h"
#include "formats/psyclit/PsycLitImport.h"
#include "formats/ris/RisImport.h"

namespace formats {
namespace {

// The handler's own type, so that the call for every line is a direct one.
template <class Handler>
ImportResult ImportAll(const InputFormat& format, ByteSource& download,
                       std::optional<record::ReferenceDatabase>& database, ImportHost& host) {
    Handler handler;
    LineReader reader(download, format.layout.ReadLimit, format.layout.Lines);
    ImportRun run(database, host, handler, format.layout, &reader);
    // A run that does not reach its end (an error) leaves the database as it was.
    reader.ForEachLine(
        [&](std::string_view line) {
            if (reader.LineGoesOn())
                handler.Piece(line, run);
            else
                handler.Line(line, run);
        },
        [&](std::string_view raw) { return handler.NeedsText(raw); });
    run.Finish();
    return {run.StoredCount(), run.Skipped()};
}

// Each line-per-value format reads a line as long as the longest field, the abstract,
// can take, so that an abstract written on one line keeps what a wrapped one keeps;
// a BibTeX line may hold any number of entries and is read whole.
constexpr std::size_t kLongestValueLine = 4000;
static_assert(kLongestValueLine > sizeof record::ReferenceRecord::Abstract + 6);

constexpr std::array<InputFormat, 5> kInputFormats = {{
    {DownloadFormat::Nlm,
     "NLM MEDLINE",
     "nlm",
     ".nlm",
     "NLM Format...",
     301,
     "*.lit",
     {kLongestValueLine, 7},
     &ImportAll<NlmLines>},
    {DownloadFormat::PsycLit,
     "PsycLit",
     "psyclit",
     ".psyclit",
     "PsycLit Database...",
     302,
     "*.lit",
     {kLongestValueLine, 5},
     &ImportAll<PsycLitLines>},
    {DownloadFormat::Brs,
     "BRS Colleague",
     "brs",
     ".brs",
     "BRS Colleague...",
     303,
     "*.lit",
     {kLongestValueLine, 4},
     &ImportAll<BrsLines>},
    {DownloadFormat::Ris,
     "RIS",
     "ris",
     ".ris",
     "RIS...",
     304,
     "*.ris",
     {kLongestValueLine, 7},
     &ImportAll<RisLines>},
    {DownloadFormat::Bibtex,
     "BibTeX",
     "bibtex",
     ".bib",
     "BibTeX...",
     305,
     "*.bib",
     {16384, 1, LongLines::InPieces},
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

ImportResult ImportDownload(DownloadFormat format, ByteSource& download,
                            std::optional<record::ReferenceDatabase>& database, ImportHost& host) {
    const InputFormat& entry = FormatOf(format);
    return entry.run(entry, download, database, host);
}

}  // namespace formats
