#pragma once
// Every download format the program reads, in one table: the Import menu's commands,
// refdexor-cli import and its help, and the golden test all take their formats from it.
// Adding a format is adding its line handler and one row.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/DownloadImport.h"
#include "formats/DownloadReader.h"
#include "record/ReferenceDatabase.h"

namespace formats {

struct InputFormat {
    DownloadFormat format;
    // What the tool's help calls it.
    const char* name;
    // The word refdexor-cli import takes for it.
    const char* verb;
    // How a download of this format ends its name in a golden folder.
    const char* extension;
    // The Import menu's item and its command number.
    const char* menuItem;
    int command;
    // The format's own file pattern; "*.ris" also names what the export writes.
    const char* pattern;
    FormatLayout layout;
    // Reads every line of the download through the format's line handler.
    ImportResult (*run)(const InputFormat& format, ByteSource& download,
                        std::optional<record::ReferenceDatabase>& database, ImportHost& host);
};

std::span<const InputFormat> InputFormats();
const InputFormat& FormatOf(DownloadFormat format);
// The format the tool's word names, or nothing.
const InputFormat* FormatForVerb(std::string_view verb);
const InputFormat* FormatForExtension(std::string_view extension);
// What an import's open dialog lists: the format's pattern and the names downloads are
// often saved under, plain text and PubMed's .nbib ("*.lit;*.txt;*.nbib").
std::string DownloadPatterns(const InputFormat& format);
// "nlm (NLM MEDLINE), psyclit (PsycLit), ... or bibtex (BibTeX)", for the tool's help.
std::string VerbList();

// The whole run without its dialogs: reads every line of the download, stores the
// records in `database` (or in one the host names when none is open) and says how
// many were stored and which entries were skipped. A line longer than kLongestLine
// throws LineTooLong, and the database stays as it was.
ImportResult ImportDownload(DownloadFormat format, ByteSource& download,
                            std::optional<record::ReferenceDatabase>& database, ImportHost& host);

}  // namespace formats
