/*
 * Interprets a style's descriptor one character at a time and appends to a single output string. A
 * character is tried in a fixed order: section mark, hidden text, quote, missing issue, part
 * letter, and last a literal. Books and other references use different descriptors and take the J
 * part from different fields. The record and the style are only read.
 */
#include "styles/ReferenceFormatter.h"

#include "record/FixedText.h"
#include "styles/AuthorNames.h"

namespace styles {
namespace {

using record::FieldEmpty;
using record::FieldText;

constexpr std::size_t kJournalNameLimit = 60;

// Whether the section opened by "@" followed by `condition` is written.
bool SectionShown(const record::ReferenceRecord& record, char condition) {
    // Any other letter after the "@" opens a section that is always written.
    switch (condition) {
        case 'E':
            return record::NamesEditor(record);
        case 'C':
            return !FieldEmpty(record.City);
        case 'U':
            return !FieldEmpty(record.Publisher);
        default:
            return true;
    }
}

class Formatter {
public:
    // Only references are kept, so the record and the style must outlive the formatter.
    Formatter(const record::ReferenceRecord& record, const StyleRecord& style)
        : record_(record), style_(style) {}

    std::string Run() {
        std::string_view pattern = record::IsBookReference(record_) ? FieldText(style_.BookDescriptor)
                                                                    : FieldText(style_.Descriptor);
        bool quoted = false;
        bool showing = true;
        bool sectionOpen = false;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            char c = pattern[i];
            if (c == '@') {
                // The "@" is tested before quotes and hidden text, so a closing one is always seen
                // and turns writing on again.
                showing = true;
                if (sectionOpen) {
                    sectionOpen = false;
                } else {
                    // The condition letter is consumed here and not written: "@C, C@" gives ",
                    // London" for that city and nothing when the city is empty.
                    if (i + 1 < pattern.size()) showing = SectionShown(record_, pattern[++i]);
                    sectionOpen = true;
                }
            } else if (!showing) {
                // Apostrophes in a hidden section are skipped as well, so a quotation inside it
                // must open and close there.
                continue;
            } else if (c == '\'') {
                // Between apostrophes letters lose their meaning: "'In 'T" writes "In " and then
                // the title.
                quoted = !quoted;
            } else if (quoted) {
                out_ += c;
            } else if (c == 'I' && FieldEmpty(record_.Issue)) {
                // "V(I)" gives "265" alone for a reference without issue.
                if (!out_.empty() && out_.back() == '(') out_.pop_back();
                // The "(" was already in the output and had to be taken back; the ")" is still
                // ahead in the pattern and is stepped over.
                if (i + 1 < pattern.size() && pattern[i + 1] == ')') ++i;
            } else if (!WritePart(c)) {
                // With "A. T" and an author list ending in "J.", the pattern's period is left out
                // and "J. " precedes the title. Quoted periods and those inside fields do not pass
                // this test.
                if (!(c == '.' && !out_.empty() && out_.back() == '.')) out_ += c;
            }
        }
        // The output is moved out, so a formatter serves for one run.
        return std::move(out_);
    }

private:
    // False when `letter` stands for no part of a reference.
    bool WritePart(char letter) {
        switch (letter) {
            case 'A':
                out_ += FormatAuthorList(FieldText(record_.Authors), style_.FirstAuthorForm,
                                         style_.MiddleAuthorForm, style_.LastAuthorForm);
                return true;
            case 'T':
                out_ += FieldText(record_.Title);
                return true;
            case 'J':
                // A book's text is copied whole; a journal's name goes through JournalName, with
                // periods when JournalForm is negative.
                if (record::IsBookReference(record_))
                    out_ += FieldText(record_.JournalCopy);
                else
                    out_ += JournalName(FieldText(record_.Journal), style_.JournalForm < 0);
                return true;
            case 'Y':
                if (style_.YearForm == 1)
                    out_ += FieldText(record_.Year);
                else
                    out_.append("(").append(FieldText(record_.Year)).append(")");
                return true;
            case 'V':
                out_ += FieldText(record_.Volume);
                return true;
            case 'I':
                out_ += FieldText(record_.Issue);
                return true;
            case 'P': {
                std::string_view pages = FieldText(record_.Pages);
                // Form 1 keeps the first page: "123-130" gives "123". Without a hyphen find
                // returns npos and the whole field is kept.
                out_ += style_.PagesForm == 1 ? pages.substr(0, pages.find('-')) : pages;
                return true;
            }
            case 'E':
                out_ += FieldText(record_.Editor);
                return true;
            case 'C':
                out_ += FieldText(record_.City);
                return true;
            case 'U':
                out_ += FieldText(record_.Publisher);
                return true;
            default:
                return false;
        }
    }

    const record::ReferenceRecord& record_;
    const StyleRecord& style_;
    std::string out_;
};

}  // namespace

std::string JournalName(std::string_view journal, bool periods) {
    std::string_view name = journal.substr(0, kJournalNameLimit);
    // The year is looked for in the shortened name, and its position serves as the new length.
    name = name.substr(0, record::FindYear(name));
    if (!periods) return std::string(name);
    std::string dotted;
    for (char c : name) {
        // The period goes in before each space and once more after the loop for the last word: "J
        // Biol Chem" gives "J. Biol. Chem."
        if (c == ' ') dotted += '.';
        dotted += c;
    }
    dotted += '.';
    return dotted;
}

std::string FormatReference(const record::ReferenceRecord& record, const StyleRecord& style) {
    return Formatter(record, style).Run();
}

}  // namespace styles
