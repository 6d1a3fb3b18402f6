#include "formats/ReferenceExport.h"

#include <map>
#include <string_view>

#include "record/AnsiText.h"
#include "record/FixedText.h"
#include "record/RecordFile.h"

namespace formats {
namespace {

using record::FieldText;

enum class Kind { Article, Book, Chapter };

// A book names its book title in Journal only when it is a chapter of it.
Kind KindOf(const record::ReferenceRecord& record) {
    if (!record::IsBookReference(record)) return Kind::Article;
    return record::FieldEmpty(record.Journal) ? Kind::Book : Kind::Chapter;
}

// Line breaks of a field become blanks: neither format keeps them.
std::string Utf8Line(std::string_view ansi) {
    std::string line = record::AnsiToUtf8(ansi);
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    return line;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        std::size_t at = text.find(separator);
        std::string_view part = text.substr(0, at);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (!part.empty()) parts.push_back(part);
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + separator.size());
    }
    return parts;
}

bool AllCapitals(std::string_view word) {
    for (char c : word)
        if (!(c >= 'A' && c <= 'Z')) return false;
    return !word.empty();
}

struct PersonName {
    std::string_view surname;
    std::string_view initials;
};

// "Smith JM": the last word is the initials when it holds capitals only.
PersonName SplitName(std::string_view name) {
    std::size_t blank = name.rfind(' ');
    if (blank == std::string_view::npos || !AllCapitals(name.substr(blank + 1))) return {name, {}};
    return {name.substr(0, blank), name.substr(blank + 1)};
}

std::string DottedInitials(std::string_view initials) {
    std::string dotted;
    for (char c : initials) {
        if (!dotted.empty()) dotted += ' ';
        dotted += c;
        dotted += '.';
    }
    return dotted;
}

// "Smith, J. M."; a name without initials keeps its comma, so that it is read back
// as a surname whole.
std::string ExportedName(std::string_view name) {
    PersonName parts = SplitName(name);
    return std::string(parts.surname) + "," +
           (parts.initials.empty() ? "" : " " + DottedInitials(parts.initials));
}

std::vector<std::string_view> Names(std::string_view names) {
    return names == record::kNoEditorMarker ? std::vector<std::string_view>{} : Split(names, ",");
}

bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

struct Pages {
    std::string first;
    std::string last;
};

// "1234-9" is 1234 to 1239, as journals abbreviate a range; other programs read the last
// page as written, so it is written in full.
Pages SplitPages(std::string_view pages) {
    std::size_t dash = pages.find('-');
    if (dash == std::string_view::npos) return {std::string(pages), {}};
    std::string_view first = pages.substr(0, dash), last = pages.substr(dash + 1);
    Pages split{std::string(first), std::string(last)};
    if (AllDigits(first) && AllDigits(last) && last.size() < first.size()) {
        std::string full = std::string(first.substr(0, first.size() - last.size())) + std::string(last);
        // "129-3" is no abbreviation of a later page: it stays as written.
        if (full >= split.first) split.last = full;
    }
    return split;
}

void RisLine(std::string& out, const char* tag, std::string_view ansi) {
    if (ansi.empty()) return;
    out += tag;
    out += "  - ";
    out += Utf8Line(ansi);
    out += "\r\n";
}

// The signs LaTeX gives a meaning, written so that they stand for themselves, and
// "--" kept from becoming a dash.
std::string LatexSafe(std::string_view ansi) {
    std::string safe;
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        char c = ansi[i];
        switch (c) {
            case '&':
            case '%':
            case '$':
            case '#':
            case '_':
            case '{':
            case '}':
                safe += '\\';
                safe += c;
                break;
            // As signs, not as the accents "\\~{}" and "\\^{}" that some programs read them as.
            case '~':
                safe += "\\textasciitilde{}";
                break;
            case '^':
                safe += "\\textasciicircum{}";
                break;
            case '\\':
                safe += "\\textbackslash{}";
                break;
            case '-':
                safe += i + 1 < ansi.size() && ansi[i + 1] == '-' ? "-{}" : "-";
                break;
            default:
                safe += c;
        }
    }
    return Utf8Line(safe);
}

void BibtexField(std::string& out, const char* name, const std::string& latex) {
    if (latex.empty()) return;
    out += ",\n  ";
    out += name;
    out += " = {";
    out += latex;
    out += '}';
}

// " and " in any case, where BibTeX splits a list of names.
bool HoldsAnd(std::string_view name) {
    for (std::size_t at = name.find(' '); at != std::string_view::npos && at + 4 < name.size();
         at = name.find(' ', at + 1))
        if ((name[at + 1] | 0x20) == 'a' && (name[at + 2] | 0x20) == 'n' && (name[at + 3] | 0x20) == 'd' &&
            name[at + 4] == ' ')
            return true;
    return false;
}

std::string BibtexNames(std::string_view names) {
    std::string joined;
    for (std::string_view name : Names(names)) {
        if (!joined.empty()) joined += " and ";
        PersonName parts = SplitName(name);
        // A body's name in braces, so that it is not split into a surname and initials, nor a
        // surname that holds " and " into two names.
        if (parts.initials.empty())
            joined += "{" + LatexSafe(name) + "}";
        else if (HoldsAnd(parts.surname))
            joined += "{" + LatexSafe(parts.surname) + "}, " + DottedInitials(parts.initials);
        else
            joined += LatexSafe(parts.surname) + ", " + DottedInitials(parts.initials);
    }
    return joined;
}

std::string KeyBase(const record::ReferenceRecord& record) {
    std::vector<std::string_view> authors = Names(FieldText(record.Authors));
    std::string key;
    if (!authors.empty())
        for (char c : record::AnsiToAscii(SplitName(authors.front()).surname))
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) key += c;
    if (key.empty()) key = "anon";
    return key + std::string(FieldText(record.Year));
}

}  // namespace

std::string RisRecord(const record::ReferenceRecord& r) {
    static constexpr const char* kTypes[] = {"JOUR", "BOOK", "CHAP"};
    Kind kind = KindOf(r);
    std::string out = std::string("TY  - ") + kTypes[static_cast<int>(kind)] + "\r\n";
    for (std::string_view name : Names(FieldText(r.Authors))) RisLine(out, "AU", ExportedName(name));
    RisLine(out, "TI", FieldText(r.Title));
    if (kind == Kind::Article) RisLine(out, "JO", FieldText(r.Journal));
    if (kind == Kind::Chapter) RisLine(out, "T2", FieldText(r.Journal));
    for (std::string_view name : Names(FieldText(r.Editor))) RisLine(out, "A2", ExportedName(name));
    RisLine(out, "PY", FieldText(r.Year));
    RisLine(out, "VL", FieldText(r.Volume));
    RisLine(out, "IS", FieldText(r.Issue));
    Pages pages = SplitPages(FieldText(r.Pages));
    RisLine(out, "SP", pages.first);
    RisLine(out, "EP", pages.last);
    RisLine(out, "PB", FieldText(r.Publisher));
    RisLine(out, "CY", FieldText(r.City));
    RisLine(out, "AB", FieldText(r.Abstract));
    out += "ER  - \r\n";
    return out;
}

std::string BibtexRecord(const record::ReferenceRecord& r, const std::string& key) {
    static constexpr const char* kTypes[] = {"article", "book", "incollection"};
    Kind kind = KindOf(r);
    std::string out = std::string("@") + kTypes[static_cast<int>(kind)] + "{" + key;
    BibtexField(out, "author", BibtexNames(FieldText(r.Authors)));
    BibtexField(out, "title", LatexSafe(FieldText(r.Title)));
    BibtexField(out, kind == Kind::Article ? "journal" : "booktitle", LatexSafe(FieldText(r.Journal)));
    BibtexField(out, "editor", BibtexNames(FieldText(r.Editor)));
    BibtexField(out, "year", LatexSafe(FieldText(r.Year)));
    BibtexField(out, "volume", LatexSafe(FieldText(r.Volume)));
    BibtexField(out, "number", LatexSafe(FieldText(r.Issue)));
    Pages pages = SplitPages(FieldText(r.Pages));
    std::string range = LatexSafe(pages.first);
    if (!pages.last.empty()) range += "--" + LatexSafe(pages.last);
    BibtexField(out, "pages", range);
    BibtexField(out, "publisher", LatexSafe(FieldText(r.Publisher)));
    BibtexField(out, "address", LatexSafe(FieldText(r.City)));
    BibtexField(out, "abstract", LatexSafe(FieldText(r.Abstract)));
    out += "\n}\n\n";
    return out;
}

std::vector<std::string> CitationKeys(const std::vector<record::ReferenceRecord>& records) {
    std::vector<std::string> keys;
    std::map<std::string, int> uses;
    for (const record::ReferenceRecord& record : records) ++uses[keys.emplace_back(KeyBase(record))];
    std::map<std::string, int> given;
    for (std::string& key : keys) {
        if (uses[key] < 2) continue;
        int n = given[key]++;
        key += n < 26 ? std::string(1, static_cast<char>('a' + n)) : std::to_string(n + 1);
    }
    return keys;
}

std::string ExportText(const std::vector<record::ReferenceRecord>& records, ExportFormat format) {
    std::string text;
    if (format == ExportFormat::Ris) {
        for (const record::ReferenceRecord& record : records) text += RisRecord(record) + "\r\n";
        return text;
    }
    std::vector<std::string> keys = CitationKeys(records);
    for (std::size_t i = 0; i < records.size(); ++i) text += BibtexRecord(records[i], keys[i]);
    return text;
}

std::string DatabaseExportText(const record::ReferenceDatabase& database, ExportFormat format) {
    std::vector<record::ReferenceRecord> records(static_cast<std::size_t>(database.RecordCount()));
    if (!records.empty()) database.ReadBlock(0, database.RecordCount(), records.data());
    return ExportText(records, format);
}

void ExportDatabase(const record::ReferenceDatabase& database, ExportFormat format,
                    const std::string& fileName) {
    record::WriteTextFile(fileName, DatabaseExportText(database, format));
}

}  // namespace formats
