/*
 * Composes the source lines of a record and finds a year in free text. Both composers treat a
 * record with a non-empty Editor as a book. For a book ComposeSourceLine gives the Journal field
 * alone, while ComposeDialogSourceLine spells out the rest and leaves journals to
 * ComposeSourceLine.
 */
#include "record/ReferenceRecord.h"

#include <string>

namespace record {

std::string ComposeSourceLine(const ReferenceRecord& record) {
    std::string line(FieldText(record.Journal));
    if (IsBookReference(record)) return line;
    line += ' ';
    line += FieldText(record.Year);
    line += ';';
    line += FieldText(record.Volume);
    // Volume 12, issue 3 and pages 45-50 give "12(3):45-50"; without an issue the brackets go too,
    // leaving "12:45-50".
    if (!FieldEmpty(record.Issue)) {
        line += '(';
        line += FieldText(record.Issue);
        line += ')';
    }
    line += ':';
    line += FieldText(record.Pages);
    return line;
}

std::string ComposeDialogSourceLine(const ReferenceRecord& record) {
    if (!IsBookReference(record)) return ComposeSourceLine(record);
    bool hasEditor = NamesEditor(record);
    std::string line(FieldText(record.Editor));
    if (hasEditor) line += ", ed. ";
    line += FieldText(record.Journal);
    if (hasEditor) line += '.';
    line += FieldText(record.Year);
    line += '.';
    line += FieldText(record.Publisher);
    line += ',';
    line += FieldText(record.City);
    if (!FieldEmpty(record.Pages)) {
        line += ". pp. ";
        line += FieldText(record.Pages);
    }
    return line;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t FindYear(std::string_view text) {
    // Adding to i instead of subtracting from size() keeps texts under four characters from
    // wrapping around.
    for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
        std::string_view century = text.substr(i, 2);
        if (century != "19" && century != "20") continue;
        if (!IsDigit(text[i + 2]) || !IsDigit(text[i + 3])) continue;
        // "11998" and "19987" give npos, while "p1998," gives 1.
        if (i > 0 && IsDigit(text[i - 1])) continue;
        if (i + 4 < text.size() && IsDigit(text[i + 4])) continue;
        return i;
    }
    return std::string_view::npos;
}

}  // namespace record
