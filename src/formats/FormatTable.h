#pragma once
// Every file format the program reads or writes, one row each: the Import and Export
// menus, the file dialogs' patterns, refdexor-cli import and export and their help, the
// fuzz targets and the golden tests all take their formats from these rows. Adding a
// format is its folder (a line handler for reading, a writer for writing) and its row.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/Reader.h"
#include "formats/ReferenceExport.h"
#include "formats/bibtex/BibtexExport.h"
#include "formats/bibtex/BibtexImport.h"
#include "formats/brs/BrsImport.h"
#include "formats/nlm/NlmImport.h"
#include "formats/psyclit/PsycLitImport.h"
#include "formats/ris/RisExport.h"
#include "formats/ris/RisImport.h"

namespace formats {

// A menu item and the number of its command, which is fixed once given.
struct MenuCommand {
    const char* text = nullptr;
    int number = 0;
};

struct FileFormat {
    // What the tool's help calls it.
    const char* name;
    // The word refdexor-cli import and export take for it, and its fuzz target's name.
    const char* verb;
    // How a download of this format ends its name in a golden folder.
    const char* extension;
    // The format's own file pattern; an export's name without an extension gets its extension.
    const char* pattern;
    const char* mimeType;
    // Null for a format that is only written.
    const Reader* reader = nullptr;
    // The Import menu's item.
    MenuCommand import{};
    // Null for a format that is only read.
    Writer writer = nullptr;
    // For a format whose names of the references must not change from one export to the
    // next (BibTeX's citation keys): the writer of an open database that stores those it makes.
    KeepingWriter keepingWriter = nullptr;
    // The Export menu's item.
    MenuCommand exportTo{};
};

// In the order of the Import menu, and of the Export menu for those that are written.
inline constexpr std::array kFileFormats = {
    FileFormat{.name = "NLM MEDLINE",
               .verb = "nlm",
               .extension = ".nlm",
               .pattern = "*.lit",
               .mimeType = "text/plain",
               .reader = &kNlmReader,
               .import = {"NLM Format...", 301}},
    FileFormat{.name = "PsycLit",
               .verb = "psyclit",
               .extension = ".psyclit",
               .pattern = "*.lit",
               .mimeType = "text/plain",
               .reader = &kPsycLitReader,
               .import = {"PsycLit Database...", 302}},
    FileFormat{.name = "BRS Colleague",
               .verb = "brs",
               .extension = ".brs",
               .pattern = "*.lit",
               .mimeType = "text/plain",
               .reader = &kBrsReader,
               .import = {"BRS Colleague...", 303}},
    FileFormat{.name = "RIS",
               .verb = "ris",
               .extension = ".ris",
               .pattern = "*.ris",
               .mimeType = "application/x-research-info-systems",
               .reader = &kRisReader,
               .import = {"RIS...", 304},
               .writer = &WriteRis,
               .exportTo = {"Export Database as RIS...", 807}},
    FileFormat{.name = "BibTeX",
               .verb = "bibtex",
               .extension = ".bib",
               .pattern = "*.bib",
               .mimeType = "text/x-bibtex",
               .reader = &kBibtexReader,
               .import = {"BibTeX...", 305},
               .writer = &WriteBibtex,
               .keepingWriter = &WriteBibtexKeepingKeys,
               .exportTo = {"Export Database as BibTeX...", 808}},
};

inline constexpr std::span<const FileFormat> FileFormats() { return kFileFormats; }

// The format the tool's word names, or nothing.
const FileFormat* FormatForVerb(std::string_view verb);
const FileFormat* FormatForExtension(std::string_view extension);
// What an import's open dialog lists: the format's pattern and the names downloads are
// often saved under, plain text and PubMed's .nbib ("*.lit;*.txt;*.nbib").
std::string DownloadPatterns(const FileFormat& format);

// The export of every record of the open database in `format`, handed to `write` in pieces
// of about a megabyte, through the format's keepingWriter where it has one.
void WriteExport(record::ReferenceDatabase& database, const FileFormat& format, const TextPieces& write);
// Replaces `fileName` with that export; the old file stays whole until the new one is complete.
void ExportDatabase(record::ReferenceDatabase& database, const FileFormat& format,
                    const std::string& fileName);

// A format is offered for import when it has a reader, for export when it has a writer.
enum class Way { Import, Export };
bool Offers(const FileFormat& format, Way way);
// The words of the formats offered one way: what the tool's FORMAT accepts.
std::vector<std::string> Verbs(Way way);
// The formats offered one way, as `part` gives each, joined as the tool's help lists
// them: "a, b or c".
std::string JoinedFormats(Way way, std::string (*part)(const FileFormat& format));
// "nlm (NLM MEDLINE), psyclit (PsycLit), ... or bibtex (BibTeX)", for the tool's help.
std::string VerbList(Way way);

}  // namespace formats
