/*
 * Turns a record into labelled UTF-8 lines. AppendRecordText adds to the caller's string, and
 * RecordText calls it on a fresh one. Field, source and identifier values pass through the same
 * escaping, so a line break inside an abstract cannot start a new line.
 */
#include "record/RecordText.h"

#include "record/AnsiText.h"
#include "record/FixedText.h"

namespace record {

std::string EscapedUtf8(std::string_view ansi) {
    std::string escaped;
    // Only a first guess: escapes and characters that take several bytes in UTF-8 make the string
    // grow past it.
    escaped.reserve(ansi.size());
    AppendUtf8FromAnsi(escaped, ansi, LineBreaks::Escape);
    return escaped;
}

void AppendRecordText(std::string& text, const ReferenceRecord& r, const Identifiers& ids) {
    auto line = [&text](std::string_view name, std::string_view value) {
        text += name;
        text += ": ";
        AppendUtf8FromAnsi(text, value, LineBreaks::Escape);
        text += '\n';
    };
    // Empty fields still get their line, so a record without identifiers has thirteen lines before
    // the blank one.
    line("Authors", FieldText(r.Authors));
    line("Title", FieldText(r.Title));
    line("Journal", FieldText(r.Journal));
    line("Year", FieldText(r.Year));
    line("JournalCopy", FieldText(r.JournalCopy));
    line("Volume", FieldText(r.Volume));
    line("Issue", FieldText(r.Issue));
    line("Pages", FieldText(r.Pages));
    line("Editor", FieldText(r.Editor));
    line("Publisher", FieldText(r.Publisher));
    line("City", FieldText(r.City));
    line("Abstract", FieldText(r.Abstract));
    line("Source", ComposeSourceLine(r));
    for (auto [name, value] : {std::pair{"DOI", &ids.Doi}, std::pair{"PMID", &ids.Pmid},
                               std::pair{"URL", &ids.Url}, std::pair{"Key", &ids.Key}})
        if (!value->empty()) line(name, *value);
    text += '\n';
}

std::string RecordText(const ReferenceRecord& r, const Identifiers& ids) {
    std::string text;
    AppendRecordText(text, r, ids);
    return text;
}

}  // namespace record
