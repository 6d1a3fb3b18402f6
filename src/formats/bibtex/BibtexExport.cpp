#include "formats/bibtex/BibtexExport.h"

#include <string_view>
#include <unordered_map>

#include "core/ReferenceIndex.h"
#include "formats/ByteWords.h"
#include "record/AnsiText.h"
#include "record/FixedText.h"

namespace formats {
namespace {

using record::FieldText;

bool IsLatexSign(char c) {
    switch (c) {
        case '&':
        case '%':
        case '$':
        case '#':
        case '_':
        case '{':
        case '}':
        case '~':
        case '^':
        case '\\':
        case '-':
            return true;
        default:
            return false;
    }
}

// The sign at `at`, written so that it stands for itself, and "--" kept from becoming a dash.
void AppendLatexSign(std::string& safe, std::string_view ansi, std::size_t at) {
    switch (char c = ansi[at]) {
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
            safe += at + 1 < ansi.size() && ansi[at + 1] == '-' ? "-{}" : "-";
            break;
        default:
            safe += '\\';
            safe += c;
    }
}

// The signs LaTeX gives a meaning escaped, appended to `out`; the plain text between them
// goes in a run at once, through `appendPlain(out, run)`.
template <class AppendPlain>
void AppendLatexSafe(std::string& out, std::string_view ansi, AppendPlain&& appendPlain) {
    for (std::size_t at = 0; at < ansi.size();) {
        std::size_t sign = SkipWordsWithout(ansi, at, '&', '%', '$', '#', '_', '{', '}', '~', '^', '\\', '-');
        while (sign < ansi.size() && !IsLatexSign(ansi[sign])) ++sign;
        appendPlain(out, ansi.substr(at, sign - at));
        if (sign == ansi.size()) break;
        AppendLatexSign(out, ansi, sign);
        at = sign + 1;
    }
}

// The text stays ANSI: a field is made UTF-8 whole (BibtexField).
std::string LatexSafe(std::string_view ansi) {
    std::string safe;
    safe.reserve(ansi.size());
    AppendLatexSafe(safe, ansi, [](std::string& out, std::string_view run) { out.append(run); });
    return safe;
}

void StartField(std::string& out, const char* name) {
    out += ",\n  ";
    out += name;
    out += " = {";
}

void BibtexField(std::string& out, const char* name, const std::string& latex) {
    if (latex.empty()) return;
    StartField(out, name);
    AppendUtf8Line(out, latex);
    out += '}';
}

// A field of plain text, made LaTeX-safe and UTF-8 in one pass (the escapes are ASCII).
void BibtexTextField(std::string& out, const char* name, std::string_view ansi) {
    if (ansi.empty()) return;
    StartField(out, name);
    AppendLatexSafe(out, ansi, AppendUtf8Line);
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

}  // namespace

std::string BibtexRecord(const record::ReferenceRecord& r, const std::string& key,
                         const record::Identifiers& ids) {
    static constexpr const char* kTypes[] = {"article", "book", "incollection"};
    ReferenceKind kind = KindOf(r);
    std::string out = std::string("@") + kTypes[static_cast<int>(kind)] + "{" + key;
    BibtexField(out, "author", BibtexNames(FieldText(r.Authors)));
    BibtexTextField(out, "title", FieldText(r.Title));
    BibtexTextField(out, kind == ReferenceKind::Article ? "journal" : "booktitle", FieldText(r.Journal));
    BibtexField(out, "editor", BibtexNames(FieldText(r.Editor)));
    BibtexTextField(out, "year", FieldText(r.Year));
    BibtexTextField(out, "volume", FieldText(r.Volume));
    BibtexTextField(out, "number", FieldText(r.Issue));
    Pages pages = SplitPages(FieldText(r.Pages));
    std::string range = LatexSafe(pages.first);
    if (!pages.last.empty()) range += "--" + LatexSafe(pages.last);
    BibtexField(out, "pages", range);
    BibtexTextField(out, "publisher", FieldText(r.Publisher));
    BibtexTextField(out, "address", FieldText(r.City));
    BibtexTextField(out, "abstract", FieldText(r.Abstract));
    // Verbatim, as BibTeX's styles and biblatex read them: a "%" or "_" of an address is its own.
    BibtexField(out, "doi", ids.Doi);
    BibtexField(out, "url", ids.Url);
    BibtexField(out, "pmid", ids.Pmid);
    out += "\n}\n\n";
    return out;
}

std::vector<std::string> CitationKeys(const record::RecordSource& records, std::vector<bool>* made) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(records.RecordCount()));
    core::ReferenceIndex taken;
    record::ForEachIdentifiedBlock(
        records, 0, records.RecordCount(),
        [&](long, const record::ReferenceRecord*, const record::Identifiers* ids, long n) {
            for (long i = 0; i < n; ++i) {
                keys.push_back(ids[i].Key);
                taken.TakeKey(ids[i].Key);
            }
        });
    if (made) made->assign(keys.size(), false);
    // The stored keys stand; the references without one get theirs in the database's order.
    record::ForEachRecord(records, [&](long n, const record::ReferenceRecord& record) {
        auto at = static_cast<std::size_t>(n);
        if (at >= keys.size()) return false;
        if (!keys[at].empty()) return true;
        keys[at] = taken.FreeKey(CitationKeyBase(record));
        taken.TakeKey(keys[at]);
        if (made) (*made)[at] = true;
        return true;
    });
    return keys;
}

void KeepCitationKeys(record::ReferenceDatabase& database) {
    if (!database.KeepsIdentifiers() || !database.ReadOnlyReason().empty()) return;
    auto change = database.BeginChange();
    std::vector<bool> made;
    std::vector<std::string> keys = CitationKeys(database, &made);
    for (std::size_t n = 0; n < keys.size(); ++n) {
        if (!made[n]) continue;
        auto number = static_cast<long>(n);
        record::ReferenceRecord record = database.ReadRecord(number);
        record::Identifiers ids = database.ReadIdentifiers(number);
        ids.Key = keys[n];
        database.WriteWithIdentifiers(number, record, ids);
    }
    change->Commit();
}

void WriteBibtex(const record::RecordSource& records, const TextPieces& write) {
    std::vector<std::string> keys = CitationKeys(records);
    record::ForEachIdentifiedBlock(
        records, 0, records.RecordCount(),
        [&](long begin, const record::ReferenceRecord* block, const record::Identifiers* ids, long n) {
            for (long i = 0; i < n; ++i) {
                // A record added by another copy since the keys were made has
                // no key: the export is of the records there were.
                auto at = static_cast<std::size_t>(begin + i);
                if (at >= keys.size()) return false;
                write(BibtexRecord(block[i], keys[at], ids[i]));
            }
            return true;
        });
}

}  // namespace formats
