#include "formats/bibtex/BibtexExport.h"

#include <map>
#include <string_view>

#include "formats/ReferenceExport.h"
#include "record/AnsiText.h"
#include "record/FixedText.h"

namespace formats {
namespace {

using record::FieldText;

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

std::string BibtexRecord(const record::ReferenceRecord& r, const std::string& key) {
    static constexpr const char* kTypes[] = {"article", "book", "incollection"};
    ReferenceKind kind = KindOf(r);
    std::string out = std::string("@") + kTypes[static_cast<int>(kind)] + "{" + key;
    BibtexField(out, "author", BibtexNames(FieldText(r.Authors)));
    BibtexField(out, "title", LatexSafe(FieldText(r.Title)));
    BibtexField(out, kind == ReferenceKind::Article ? "journal" : "booktitle",
                LatexSafe(FieldText(r.Journal)));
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

std::string BibtexText(const std::vector<record::ReferenceRecord>& records) {
    std::string text;
    std::vector<std::string> keys = CitationKeys(records);
    for (std::size_t i = 0; i < records.size(); ++i) text += BibtexRecord(records[i], keys[i]);
    return text;
}

}  // namespace formats
