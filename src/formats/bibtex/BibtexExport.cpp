#include "formats/bibtex/BibtexExport.h"

#include <string_view>
#include <vector>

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

// LaTeX-safe and UTF-8 in one pass (the escapes are ASCII).
void AppendLatex(std::string& out, std::string_view ansi) { AppendLatexSafe(out, ansi, AppendUtf8Line); }

void StartField(std::string& out, const char* name) {
    out += ",\n  ";
    out += name;
    out += " = {";
}

// A field of text written as it stands.
void VerbatimField(std::string& out, const char* name, std::string_view ansi) {
    if (ansi.empty()) return;
    StartField(out, name);
    AppendUtf8Line(out, ansi);
    out += '}';
}

void TextField(std::string& out, const char* name, std::string_view ansi) {
    if (ansi.empty()) return;
    StartField(out, name);
    AppendLatex(out, ansi);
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

void NamesField(std::string& out, const char* field, std::string_view names) {
    bool first = true;
    for (std::string_view name : Names(names)) {
        if (first)
            StartField(out, field);
        else
            out += " and ";
        first = false;
        PersonName parts = SplitName(name);
        // A body's name in braces, so that it is not split into a surname and initials, nor a
        // surname that holds " and " into two names.
        bool braced = parts.initials.empty() || HoldsAnd(parts.surname);
        if (braced) out += '{';
        AppendLatex(out, parts.initials.empty() ? name : parts.surname);
        if (braced) out += '}';
        if (parts.initials.empty()) continue;
        out += ", ";
        out += DottedInitials(parts.initials);
    }
    if (!first) out += '}';
}

void PagesField(std::string& out, std::string_view pages) {
    Pages range = SplitPages(pages);
    if (range.first.empty() && range.last.empty()) return;
    StartField(out, "pages");
    AppendLatex(out, range.first);
    if (range.last.empty()) {
        out += '}';
        return;
    }
    out += "--";
    AppendLatex(out, range.last);
    out += '}';
}

}  // namespace

void AppendBibtexRecord(std::string& out, const record::ReferenceRecord& r, const std::string& key,
                        const record::Identifiers& ids) {
    static constexpr const char* kTypes[] = {"article", "book", "incollection"};
    ReferenceKind kind = KindOf(r);
    out += '@';
    out += kTypes[static_cast<int>(kind)];
    out += '{';
    out += key;
    NamesField(out, "author", FieldText(r.Authors));
    TextField(out, "title", FieldText(r.Title));
    TextField(out, kind == ReferenceKind::Article ? "journal" : "booktitle", FieldText(r.Journal));
    NamesField(out, "editor", FieldText(r.Editor));
    TextField(out, "year", FieldText(r.Year));
    TextField(out, "volume", FieldText(r.Volume));
    TextField(out, "number", FieldText(r.Issue));
    PagesField(out, FieldText(r.Pages));
    TextField(out, "publisher", FieldText(r.Publisher));
    TextField(out, "address", FieldText(r.City));
    TextField(out, "abstract", FieldText(r.Abstract));
    // Verbatim, as BibTeX's styles and biblatex read them: a "%" or "_" of an address is its own.
    VerbatimField(out, "doi", ids.Doi);
    VerbatimField(out, "url", ids.Url);
    VerbatimField(out, "pmid", ids.Pmid);
    out += "\n}\n\n";
}

namespace {

// The citation keys of one export, in the database's order. A stored key stands; a reference
// without one gets a key made from its CitationKeyBase that no other reference holds, stored
// keys of later references included. So before the first key is made every stored key of
// the references after it is taken, in a pass of its own over them: an export of references
// that all have keys, as every export after the first is, reads the database once.
class ExportKeys {
public:
    ExportKeys(const record::RecordSource& records, long count) : records_(records), count_(count) {}

    // The key of record n, the records read in order; `made` tells a key made now.
    std::string KeyOf(long n, const record::ReferenceRecord& record, const record::Identifiers& ids,
                      bool& made) {
        made = ids.Key.empty();
        if (!made) {
            if (!laterKeysTaken_) keysMet_.push_back(ids.Key);
            return ids.Key;
        }
        if (!laterKeysTaken_) TakeEveryStoredKey(n + 1);
        std::string key = taken_.FreeKey(CitationKeyBase(record));
        taken_.TakeKey(key);
        return key;
    }

private:
    // The keys met so far, and those of the records from `first` on, read for it.
    void TakeEveryStoredKey(long first) {
        for (const std::string& key : keysMet_) taken_.TakeKey(key);
        keysMet_ = {};
        record::ForEachIdentifiedBlock(
            records_, first, count_ - first,
            [&](long, const record::ReferenceRecord*, const record::Identifiers* ids, long n) {
                for (long i = 0; i < n; ++i)
                    if (!ids[i].Key.empty()) taken_.TakeKey(ids[i].Key);
            });
        laterKeysTaken_ = true;
    }

    const record::RecordSource& records_;
    long count_;
    // Taken only once a key is to be made: an export that makes none looks up none.
    std::vector<std::string> keysMet_;
    core::ReferenceIndex taken_;
    bool laterKeysTaken_ = false;
};

// The keys made for records [begin, begin + n) (where `made` says), stored with their
// references: each run of them in one write of their identifiers.
void KeepMadeKeys(record::ReferenceDatabase& database, long begin, const record::ReferenceRecord* block,
                  const record::Identifiers* ids, const std::string* keys, const bool* made, long n) {
    record::Identifiers kept[record::kRecordsPerBlock];
    for (long first = 0; first < n;) {
        if (!made[first]) {
            ++first;
            continue;
        }
        long end = first;
        for (; end < n && made[end]; ++end) {
            kept[end] = ids[end];
            kept[end].Key = keys[end];
        }
        database.WriteIdentifierBlock(begin + first, end - first, block + first, kept + first);
        first = end;
    }
}

// Every record of `records` under its key; with `keepIn`, the database the records are, the
// keys made in a block are stored with their references before the block is written, all in
// one change committed when the last record is written.
void WriteWithKeys(const record::RecordSource& records, const TextPieces& write,
                   record::ReferenceDatabase* keepIn) {
    // Records another copy adds meanwhile are not part of the export.
    const long count = records.RecordCount();
    std::unique_ptr<record::ReferenceDatabase::Change> change;
    if (keepIn) change = keepIn->BeginChange();
    ExportKeys keys(records, count);
    std::string blockKeys[record::kRecordsPerBlock];
    bool made[record::kRecordsPerBlock];
    std::string text;
    record::ForEachIdentifiedBlock(
        records, 0, count,
        [&](long begin, const record::ReferenceRecord* block, const record::Identifiers* ids, long n) {
            for (long i = 0; i < n; ++i) blockKeys[i] = keys.KeyOf(begin + i, block[i], ids[i], made[i]);
            if (keepIn) KeepMadeKeys(*keepIn, begin, block, ids, blockKeys, made, n);
            text.clear();
            for (long i = 0; i < n; ++i) AppendBibtexRecord(text, block[i], blockKeys[i], ids[i]);
            write(text);
        });
    if (change) change->Commit();
}

}  // namespace

void WriteBibtex(const record::RecordSource& records, const TextPieces& write) {
    WriteWithKeys(records, write, nullptr);
}

void WriteBibtexKeepingKeys(record::ReferenceDatabase& database, const TextPieces& write) {
    bool keeps = database.KeepsIdentifiers() && database.ReadOnlyReason().empty();
    WriteWithKeys(database, write, keeps ? &database : nullptr);
}

}  // namespace formats
