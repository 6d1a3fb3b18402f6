#include "formats/FileKinds.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace formats {
namespace {

const FileFormat* FormatNamed(std::string_view verb) { return FormatForVerb(verb); }

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// "AU  - ", "PMID- ", "FAU - ": a tag of two to four capitals padded to four, then "- ".
bool IsTagColumnLine(std::string_view line) {
    if (line.size() < 6 || line.substr(4, 2) != "- ") return false;
    std::size_t letters = 0;
    while (letters < 4 && IsUpper(line[letters])) ++letters;
    if (letters < 2) return false;
    return std::all_of(line.begin() + static_cast<std::ptrdiff_t>(letters), line.begin() + 4,
                       [](char c) { return c == ' '; });
}

// "@article{", "@Book (": an entry of BibTeX, its type in letters.
bool IsBibtexEntry(std::string_view line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos || line[at] != '@') return false;
    std::size_t end = at + 1;
    while (end < line.size() && std::isalpha(static_cast<unsigned char>(line[end]))) ++end;
    if (end == at + 1) return false;
    end = line.find_first_not_of(" \t", end);
    return end != std::string_view::npos && (line[end] == '{' || line[end] == '(');
}

// "AN 101." (a BRS accession number).
bool IsBrsAccession(std::string_view line) {
    return line.size() > 3 && line.starts_with("AN ") && std::isdigit(static_cast<unsigned char>(line[3]));
}

// "TI: ", "AU: ": PsycLit's tags, two capitals and a colon.
bool IsPsycLitTag(std::string_view line) {
    return line.size() > 3 && IsUpper(line[0]) && IsUpper(line[1]) && line[2] == ':' && line[3] == ' ';
}

// The format only it writes such a line in; null for a line any of them may hold.
const FileFormat* DecidingFormat(std::string_view line) {
    if (line.starts_with("TY  - ")) return FormatNamed("ris");
    if (line.starts_with("PMID- ") || line.starts_with("UI  - ")) return FormatNamed("nlm");
    if (IsBibtexEntry(line)) return FormatNamed("bibtex");
    if (IsBrsAccession(line)) return FormatNamed("brs");
    if (IsPsycLitTag(line)) return FormatNamed("psyclit");
    return nullptr;
}

std::string LowerExtension(const std::string& fileName) {
    std::string extension = std::filesystem::path(fileName).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

const FileFormat* FormatOfText(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const FileFormat* tagColumn = nullptr;
    // Lines end in LF, CR LF or, in old downloads, CR alone.
    while (!text.empty()) {
        std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        if (const FileFormat* format = DecidingFormat(line)) return format;
        if (!tagColumn && IsTagColumnLine(line)) tagColumn = FormatNamed("nlm");
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return tagColumn;
}

KindOfFile KindOf(const std::string& fileName) {
    const std::string extension = LowerExtension(fileName);
    if (extension == ".rdx") return {FileKind::Database};
    if (extension == ".pro") return {FileKind::Project};
    if (extension == ".nbib") return {FileKind::Download, FormatNamed("nlm")};
    // A format's own extension (".ris", ".bib"); .lit is shared by three of them.
    for (const FileFormat& format : FileFormats())
        if (format.reader && extension != ".lit" && std::string_view(format.pattern).substr(1) == extension)
            return {FileKind::Download, &format};
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return {};
    std::string start(kJudgedBytes, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    const FileFormat* format = FormatOfText(start);
    return format ? KindOfFile{FileKind::Download, format} : KindOfFile{};
}

}  // namespace formats
