#include "formats/ris/RisExport.h"

#include <string_view>

#include "record/FixedText.h"

namespace formats {
namespace {

using record::FieldText;

// "Smith, J. M."; a name without initials keeps its comma, so that it is read back
// as a surname whole.
std::string ExportedName(std::string_view name) {
    PersonName parts = SplitName(name);
    return std::string(parts.surname) + "," +
           (parts.initials.empty() ? "" : " " + DottedInitials(parts.initials));
}

void RisLine(std::string& out, const char* tag, std::string_view ansi) {
    if (ansi.empty()) return;
    out += tag;
    out += "  - ";
    AppendUtf8Line(out, ansi);
    out += "\r\n";
}

}  // namespace

std::string RisRecord(const record::ReferenceRecord& r, const record::Identifiers& ids) {
    static constexpr const char* kTypes[] = {"JOUR", "BOOK", "CHAP"};
    ReferenceKind kind = KindOf(r);
    std::string out = std::string("TY  - ") + kTypes[static_cast<int>(kind)] + "\r\n";
    for (std::string_view name : Names(FieldText(r.Authors))) RisLine(out, "AU", ExportedName(name));
    RisLine(out, "TI", FieldText(r.Title));
    if (kind == ReferenceKind::Article) RisLine(out, "JO", FieldText(r.Journal));
    if (kind == ReferenceKind::Chapter) RisLine(out, "T2", FieldText(r.Journal));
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
    RisLine(out, "DO", ids.Doi);
    RisLine(out, "UR", ids.Url);
    // PubMed's own RIS gives the PubMed number as the accession number.
    RisLine(out, "AN", ids.Pmid);
    RisLine(out, "ID", ids.Key);
    out += "ER  - \r\n";
    return out;
}

void WriteRis(const record::RecordSource& records, const TextPieces& write) {
    record::ForEachIdentifiedBlock(
        records, 0, records.RecordCount(),
        [&write](long, const record::ReferenceRecord* block, const record::Identifiers* ids, long n) {
            for (long i = 0; i < n; ++i) {
                std::string text = RisRecord(block[i], ids[i]);
                text += "\r\n";
                write(text);
            }
        });
}

}  // namespace formats
