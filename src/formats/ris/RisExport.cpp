/*
 * Turns stored records into RIS text, a tagged line per value. WriteRis walks the records in
 * blocks with their identifiers, AppendRisRecord adds each record to one buffer, and the buffer is
 * handed on once per block. Field text passes through AppendUtf8Line, while tags, punctuation and
 * initials are appended as they are.
 */
#include "formats/ris/RisExport.h"

#include <string_view>

#include "record/FixedText.h"

namespace formats {
namespace {

using record::FieldText;

void StartLine(std::string& out, const char* tag) {
    out += tag;
    out += "  - ";
}

// An empty value gives no line, so callers can pass every field without testing it first.
void RisLine(std::string& out, const char* tag, std::string_view ansi) {
    if (ansi.empty()) return;
    StartLine(out, tag);
    AppendUtf8Line(out, ansi);
    out += "\r\n";
}

// "Smith, J. M."; a name without initials keeps its comma, so that it is read back
// as a surname whole. The initials and signs are ASCII, the same in UTF-8.
void RisNameLine(std::string& out, const char* tag, std::string_view name) {
    PersonName parts = SplitName(name);
    StartLine(out, tag);
    AppendUtf8Line(out, parts.surname);
    out += ',';
    if (!parts.initials.empty()) {
        out += ' ';
        out += DottedInitials(parts.initials);
    }
    out += "\r\n";
}

}  // namespace

void AppendRisRecord(std::string& out, const record::ReferenceRecord& r, const record::Identifiers& ids) {
    // Indexed by the value of ReferenceKind, so the order here must follow that enum.
    static constexpr const char* kTypes[] = {"JOUR", "BOOK", "CHAP"};
    ReferenceKind kind = KindOf(r);
    StartLine(out, "TY");
    out += kTypes[static_cast<int>(kind)];
    out += "\r\n";
    for (std::string_view name : Names(FieldText(r.Authors))) RisNameLine(out, "AU", name);
    RisLine(out, "TI", FieldText(r.Title));
    if (kind == ReferenceKind::Article) RisLine(out, "JO", FieldText(r.Journal));
    // A chapter keeps its book's title in the Journal field, and the import reads T2 back there; a
    // whole book gets neither line.
    if (kind == ReferenceKind::Chapter) RisLine(out, "T2", FieldText(r.Journal));
    for (std::string_view name : Names(FieldText(r.Editor))) RisNameLine(out, "A2", name);
    RisLine(out, "PY", FieldText(r.Year));
    RisLine(out, "VL", FieldText(r.Volume));
    RisLine(out, "IS", FieldText(r.Issue));
    // The import joins SP and EP with a hyphen again.
    Pages pages = SplitPages(FieldText(r.Pages));
    RisLine(out, "SP", pages.first);
    RisLine(out, "EP", pages.last);
    RisLine(out, "PB", FieldText(r.Publisher));
    RisLine(out, "CY", FieldText(r.City));
    RisLine(out, "AB", FieldText(r.Abstract));
    RisLine(out, "DO", ids.Doi);
    RisLine(out, "UR", ids.Url);
    // PubMed's own RIS gives the PubMed number as the accession number.
    RisLine(out, "AN", ids.Pmid);
    RisLine(out, "ID", ids.Key);
    out += "ER  - \r\n";
}

void WriteRis(const record::RecordSource& records, const TextPieces& write) {
    std::string text;
    record::ForEachIdentifiedBlock(
        records, 0, records.RecordCount(),
        [&](long, const record::ReferenceRecord* block, const record::Identifiers* ids, long n) {
            // Without this, each block would write the earlier ones again.
            text.clear();
            for (long i = 0; i < n; ++i) {
                AppendRisRecord(text, block[i], ids[i]);
                text += "\r\n";
            }
            write(text);
        });
}

}  // namespace formats
