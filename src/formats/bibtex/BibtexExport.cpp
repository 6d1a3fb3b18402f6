#include "formats/bibtex/BibtexExport.h"

#include <memory>
#include <string_view>
#include <utility>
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
// keys of later references included. So the first reference without a key has every key
// from it on made at once, in a pass of its own over the references after it: an export of
// references that all have keys, as every export after the first is, reads the database once.
class ExportKeys {
public:
    // With `keepIn`, the database `records` are, the keys made are stored in it before
    // any text that carries them is written, in a change of their own: the export holds
    // the database's lock only while it makes them.
    ExportKeys(const record::RecordSource& records, long count, record::ReferenceDatabase* keepIn)
        : records_(records), count_(count), keepIn_(keepIn) {}

    // The key of record n, the records read in order.
    const std::string& KeyOf(long n, const record::Identifiers& ids) {
        if (!ids.Key.empty()) {
            if (!keysMade_) keysMet_.push_back(ids.Key);
            return ids.Key;
        }
        if (!keysMade_) MakeKeysFrom(n);
        while (made_[next_].first < n) ++next_;
        return made_[next_].second;
    }

private:
    void MakeKeysFrom(long first) {
        keysMade_ = true;
        core::ReferenceIndex taken;
        for (const std::string& key : keysMet_) taken.TakeKey(key);
        keysMet_ = {};
        std::unique_ptr<record::ReferenceDatabase::Change> change;
        if (keepIn_) change = keepIn_->BeginChange();
        // The bases first, then the keys in order: a key made must not be one stored further on.
        record::ForEachIdentifiedBlock(
            records_, first, count_ - first,
            [&](long begin, const record::ReferenceRecord* block, const record::Identifiers* ids, long n) {
                for (long i = 0; i < n; ++i)
                    if (ids[i].Key.empty())
                        made_.emplace_back(begin + i, CitationKeyBase(block[i]));
                    else
                        taken.TakeKey(ids[i].Key);
            });
        for (auto& [number, key] : made_) {
            key = taken.FreeKey(key);
            taken.TakeKey(key);
        }
        if (!keepIn_) return;
        StoreMadeKeys();
        change->Commit();
    }

    // Each run of references given a key in one write of their identifiers.
    void StoreMadeKeys() {
        long first = made_.front().first, end = made_.back().first + 1;
        std::size_t at = 0;
        record::Identifiers kept[record::kRecordsPerBlock];
        record::ForEachIdentifiedBlock(
            records_, first, end - first,
            [&](long begin, const record::ReferenceRecord* block, const record::Identifiers* ids, long n) {
                for (long i = 0; i < n;) {
                    if (at == made_.size() || made_[at].first != begin + i) {
                        ++i;
                        continue;
                    }
                    long run = 0;
                    for (; i + run < n && at < made_.size() && made_[at].first == begin + i + run;
                         ++run, ++at) {
                        kept[run] = ids[i + run];
                        kept[run].Key = made_[at].second;
                    }
                    keepIn_->WriteIdentifierBlock(begin + i, run, block + i, kept);
                    i += run;
                }
            });
    }

    const record::RecordSource& records_;
    long count_;
    record::ReferenceDatabase* keepIn_;
    // Taken only once a key is to be made: an export that makes none looks up none.
    std::vector<std::string> keysMet_;
    bool keysMade_ = false;
    // The references from the first without a key on that have none, with the keys made
    // for them, in order; the next one to be written.
    std::vector<std::pair<long, std::string>> made_;
    std::size_t next_ = 0;
};

// Every record of `records` under its key; the keys made are stored in `keepIn` when given.
void WriteWithKeys(const record::RecordSource& records, const TextPieces& write,
                   record::ReferenceDatabase* keepIn) {
    // Records another copy adds meanwhile are not part of the export.
    const long count = records.RecordCount();
    ExportKeys keys(records, count, keepIn);
    std::string text;
    record::ForEachIdentifiedBlock(
        records, 0, count,
        [&](long begin, const record::ReferenceRecord* block, const record::Identifiers* ids, long n) {
            text.clear();
            for (long i = 0; i < n; ++i)
                AppendBibtexRecord(text, block[i], keys.KeyOf(begin + i, ids[i]), ids[i]);
            write(text);
        });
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
