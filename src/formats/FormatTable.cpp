/*
 * Finds rows of the constant format table, runs a row's writer for an export, and joins the rows
 * offered one way into help text. The pointers the lookups return go into that table, so callers
 * never free them.
 */
#include "formats/FormatTable.h"

#include "record/RecordFile.h"

namespace formats {

const FileFormat* FormatForVerb(std::string_view verb) {
    for (const FileFormat& format : kFileFormats)
        if (verb == format.verb) return &format;
    return nullptr;
}

// Compares exactly, dot and case included, with the extension field, not the pattern: ".lit" finds
// nothing.
const FileFormat* FormatForExtension(std::string_view extension) {
    for (const FileFormat& format : kFileFormats)
        if (extension == format.extension) return &format;
    return nullptr;
}

std::string DownloadPatterns(const FileFormat& format) {
    return std::string(format.pattern) + ";*.txt;*.nbib";
}

void WriteExport(record::ReferenceDatabase& database, const FileFormat& format, const TextPieces& write) {
    WriteInLargePieces(
        [&](const TextPieces& pieces) {
            // Tested first because BibTeX's row has both writers. A format with neither must not
            // come here.
            if (format.keepingWriter)
                format.keepingWriter(database, pieces);
            else
                format.writer(database, pieces);
        },
        write);
}

void ExportDatabase(record::ReferenceDatabase& database, const FileFormat& format,
                    const std::string& fileName) {
    record::TextFileOutput output(fileName);
    WriteExport(database, format, [&output](std::string_view piece) { output.Write(piece); });
    // An exception while writing skips this, so a partial export is never committed.
    output.Commit();
}

bool Offers(const FileFormat& format, Way way) {
    return way == Way::Import ? format.reader != nullptr : format.writer != nullptr;
}

std::vector<std::string> Verbs(Way way) {
    std::vector<std::string> verbs;
    for (const FileFormat& format : kFileFormats)
        if (Offers(format, way)) verbs.emplace_back(format.verb);
    return verbs;
}

std::string JoinedFormats(Way way, std::string (*part)(const FileFormat& format)) {
    // Gathered first, since " or " goes only before the last part: two give "a or b", one stands
    // alone, none gives an empty string.
    std::vector<std::string> parts;
    for (const FileFormat& format : kFileFormats)
        if (Offers(format, way)) parts.push_back(part(format));
    std::string list;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) list += i + 1 == parts.size() ? " or " : ", ";
        list += parts[i];
    }
    return list;
}

std::string VerbList(Way way) {
    // The lambda must capture nothing to convert to the plain function pointer.
    return JoinedFormats(
        way, [](const FileFormat& format) { return std::string(format.verb) + " (" + format.name + ")"; });
}

}  // namespace formats
