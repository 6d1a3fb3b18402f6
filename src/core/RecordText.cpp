#include "core/RecordText.h"

#include "core/AnsiText.h"
#include "core/FixedText.h"

namespace core {

std::string EscapedUtf8(std::string_view ansi) {
    std::string escaped;
    escaped.reserve(ansi.size());
    for (char c : ansi) {
        if (c == '\r')
            escaped += "\\r";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\\')
            escaped += "\\\\";
        else
            escaped += c;
    }
    return AnsiToUtf8(escaped);
}

std::string RecordText(const ReferenceRecord& r) {
    std::string text;
    auto line = [&text](const char* name, std::string_view value) {
        text += name;
        text += ": ";
        text += EscapedUtf8(value);
        text += '\n';
    };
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
    return text + "\n";
}

}  // namespace core
