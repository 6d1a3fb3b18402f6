// The journal styles from the command line: list them, add one, and write the
// references of a database as reference notes or in-text citations.

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/CslFormatting.h"
#include "cli/StyleChoice.h"
#include "record/AnsiText.h"
#include "record/FixedText.h"
#include "record/RecordText.h"
#include "styles/InTextCitation.h"
#include "styles/ReferenceFormatter.h"
#include "styles/StyleFile.h"

namespace cli {
namespace {

using record::FieldText;

styles::StyleFile OpenStyleFileOrFail(const std::string& fileName) {
    styles::StyleFile file;
    errno = 0;
    if (!file.Open(fileName, record::Access::ReadOnly))
        throw CliError(CannotOpen("style file", fileName, errno));
    return file;
}

std::int16_t StoredNumber(long value, const std::string& option) {
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw CliError(option + " must lie between -32768 and 32767");
    return static_cast<std::int16_t>(value);
}

long ParseNumber(const std::string& text, const std::string& option) {
    std::size_t used = 0;
    long value = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size()) throw CliError(option + ": " + text + " is not a whole number");
    return value;
}

// A text for a field that must hold it whole.
constexpr const char* kStyleFileHelp =
    "the style file (refdexg.sty in the current directory, else the desktop program's in "
    "~/Documents/Refdexor)";

template <std::size_t N>
void SetWhole(char (&field)[N], const std::string& utf8, const std::string& option) {
    std::string text = FromUtf8(utf8);
    if (text.size() > N - 1)
        throw CliError(option + " holds at most " + std::to_string(N - 1) + " characters");
    record::SetField(field, text);
}

struct StyleAddOptions {
    std::string styleFile = styles::StyleFileToUse();
    std::string name;
    std::optional<std::string> forms;
    std::optional<std::string> etAlAfter, etAlIfMoreThan, journalForm, yearForm, pagesForm;
    std::optional<std::string> etAlText, descriptor, bookDescriptor, inText;
};

// The given number, or `otherwise` when the option was left out.
std::int16_t NumberOr(const std::optional<std::string>& value, std::int16_t otherwise,
                      const std::string& option) {
    return value ? StoredNumber(ParseNumber(*value, option), option) : otherwise;
}

void SetForms(styles::StyleRecord& style, const std::string& forms) {
    std::vector<std::int16_t> values;
    std::stringstream in(forms);
    std::string part;
    while (std::getline(in, part, ','))
        values.push_back(StoredNumber(ParseNumber(part, "--forms"), "--forms"));
    if (values.size() != 3 || forms.back() == ',')
        throw CliError("--forms takes three numbers: first,middle,last");
    // A name form is 1 to 6; any other writes the author as nothing. Only the middle and last
    // forms carry a sign (the joiner before the last author), as the Style Editor stores them.
    auto isForm = [](int form) { return form >= 1 && form <= 6; };
    if (!isForm(values[0]) || !isForm(std::abs(values[1])) || !isForm(std::abs(values[2])))
        throw CliError("--forms: a name form is 1 to 6 (the middle and last may be negative): " + forms);
    style.FirstAuthorForm = values[0];
    style.MiddleAuthorForm = values[1];
    style.LastAuthorForm = values[2];
}

styles::StyleRecord StyleFrom(const StyleAddOptions& o) {
    styles::StyleRecord style = styles::NewStyleRecord();
    SetWhole(style.StyleName, o.name, "--name");
    if (o.forms) SetForms(style, *o.forms);
    style.EtAlAfter = NumberOr(o.etAlAfter, style.EtAlAfter, "--et-al-after");
    style.EtAlIfMoreThan = NumberOr(o.etAlIfMoreThan, style.EtAlIfMoreThan, "--et-al-more-than");
    style.JournalForm = NumberOr(o.journalForm, style.JournalForm, "--journal-form");
    style.YearForm = NumberOr(o.yearForm, style.YearForm, "--year-form");
    style.PagesForm = NumberOr(o.pagesForm, style.PagesForm, "--pages-form");
    if (o.etAlText) SetWhole(style.EtAlText, *o.etAlText, "--et-al-text");
    if (o.descriptor) SetWhole(style.Descriptor, *o.descriptor, "--descriptor");
    if (o.bookDescriptor) SetWhole(style.BookDescriptor, *o.bookDescriptor, "--book-descriptor");
    if (o.inText) SetWhole(style.InTextStyle, *o.inText, "--in-text");
    return style;
}

int AddStyle(const StyleAddOptions& o) {
    styles::StyleRecord style = StyleFrom(o);
    styles::StyleFile file;
    file.OpenOrBegin(o.styleFile);
    // Counted under the lock, so that two copies adding at once never take one number.
    record::RecordFile::Change change(file.File());
    int number = file.StyleCount();
    if (number >= styles::kMaxStyles)
        throw CliError("the style file is full: it holds 999 styles, the most it may hold");
    file.WriteStyle(number, style);
    change.Commit();
    FinishWriting(file.File());
    return number;
}

// Which style and which records a formatting verb works on.
struct FormattingOptions {
    std::string database;
    StyleChoice style;
    std::optional<std::string> csl;
    std::optional<long> record;
};

void AddFormattingOptions(CLI::App& verb, FormattingOptions& o) {
    verb.add_option("DB", o.database, "the database (.rdx) or project (.pro) file")->required();
    AddStyleChoiceOptions(verb, o.style);
    auto* csl = verb.add_option("--csl", o.csl, "a CSL style: its id (apa, vancouver, ...) or a .csl file");
    for (const char* styleRecord : {"--style", "--style-number", "--style-file"})
        csl->excludes(verb.get_option(styleRecord));
    verb.add_option("--record", o.record, "only this record, counting from 1");
}

}  // namespace

void AddStyleChoiceOptions(CLI::App& verb, StyleChoice& o) {
    auto* name = verb.add_option("--style", o.styleName, "the style's name, matched exactly");
    auto* number = verb.add_option("--style-number", o.styleNumber, "the style's number, from 0 as stored");
    name->excludes(number);
    verb.add_option("--style-file", o.styleFile, kStyleFileHelp);
}

styles::StyleRecord ChosenStyle(const StyleChoice& o) {
    styles::StyleFile file = OpenStyleFileOrFail(o.styleFile);
    int count = file.StyleCount();
    if (o.styleNumber) {
        if (*o.styleNumber < 0 || *o.styleNumber >= count)
            throw CliError("style " + std::to_string(*o.styleNumber) +
                           " does not exist (the style file holds " + std::to_string(count) + ")");
        return file.ReadStyle(*o.styleNumber);
    }
    if (!o.styleName) throw CliError("give --style NAME or --style-number N");
    std::string wanted = FromUtf8(*o.styleName);
    for (int n = 0; n < count; ++n) {
        styles::StyleRecord style = file.ReadStyle(n);
        if (FieldText(style.StyleName) == wanted) return style;
    }
    throw CliError("no style is named " + *o.styleName);
}

void AddStyleVerbs(CLI::App& app, std::ostream& out) {
    // Options outlive this function: the callbacks run after parsing.
    auto list = std::make_shared<std::string>(styles::StyleFileToUse());
    auto listCsl = std::make_shared<bool>(false);
    auto search = std::make_shared<std::optional<std::string>>();
    auto* styles = app.add_subcommand(
        "styles", "List the styles of a style file: number, a tab, the name; or with --csl the CSL styles");
    auto* styleFile = styles->add_option("--style-file", *list, kStyleFileHelp);
    auto* cslFlag =
        styles->add_flag("--csl", *listCsl, "list the CSL styles instead: the id, a tab, the title");
    cslFlag->excludes(styleFile);
    styles->add_option("--search", *search, "with --csl: only the styles whose title or id holds this text")
        ->needs(cslFlag);
    styles->callback([&out, list, listCsl, search] {
        if (*listCsl) return ListCslStyles(out, *search);
        styles::StyleFile file = OpenStyleFileOrFail(*list);
        int count = file.StyleCount();
        for (int n = 0; n < count; ++n)
            out << n << "\t" << ToUtf8(FieldText(file.ReadStyle(n).StyleName)) << "\n";
    });

    auto add = std::make_shared<StyleAddOptions>();
    auto* styleAdd = app.add_subcommand("style-add", "Append a style to a style file and print its number");
    styleAdd->add_option("--style-file", add->styleFile, "the style file (created when missing)");
    styleAdd->add_option("--name", add->name, "the style's name")->required();
    styleAdd->add_option("--forms", add->forms,
                         "name forms of the first, middle and last authors, signed (1,1,1)");
    styleAdd->add_option("--et-al-after", add->etAlAfter, "et al after author N (3)");
    styleAdd->add_option("--et-al-more-than", add->etAlIfMoreThan, "et al if more than N authors (3)");
    styleAdd->add_option("--et-al-text", add->etAlText, "the et-al words (et. al.)");
    styleAdd->add_option("--journal-form", add->journalForm,
                         "1 abbreviated, 2 full name; negative: periods (1)");
    styleAdd->add_option("--year-form", add->yearForm, "1 the year, 2 in parentheses (1)");
    styleAdd->add_option("--pages-form", add->pagesForm, "1 first page, 2 full range (2)");
    styleAdd->add_option("--descriptor", add->descriptor, "pattern of journal references (A.T J Y;V:P)");
    styleAdd->add_option("--book-descriptor", add->bookDescriptor, "pattern of book references (empty)");
    styleAdd->add_option("--in-text", add->inText, "in-text pattern (Ae,Y)");
    styleAdd->callback([&out, add] { out << AddStyle(*add) << "\n"; });

    auto format = std::make_shared<FormattingOptions>();
    auto* formatVerb = app.add_subcommand("format", "Write records as reference notes, one line each");
    AddFormattingOptions(*formatVerb, *format);
    formatVerb->callback([&out, format] {
        if (format->csl) return WriteCslReferences(out, format->database, format->record, *format->csl);
        styles::StyleRecord style = ChosenStyle(format->style);
        LargeWrites writes(out);
        ForEachChosenRecord(format->database, format->record,
                            [&](const record::ReferenceRecord& record, const record::Identifiers&) {
                                record::AppendUtf8FromAnsi(writes.Text(),
                                                           styles::FormatReference(record, style),
                                                           record::LineBreaks::Escape);
                                writes.Text() += '\n';
                                writes.Piece();
                            });
    });

    auto cite = std::make_shared<FormattingOptions>();
    auto mode = std::make_shared<int>(0);
    auto* citeVerb = app.add_subcommand("cite", "Write the in-text citations of records, one line each");
    AddFormattingOptions(*citeVerb, *cite);
    citeVerb->add_option("--mode", *mode, "1: (Smith, 1987)  2: Smith (1987); with --csl 1 unless given")
        ->check(CLI::IsMember({1, 2}));
    citeVerb->callback([&out, cite, mode] {
        if (cite->csl) {
            auto form = *mode == 2 ? csl::CitationForm::Narrative : csl::CitationForm::Parenthetical;
            return WriteCslCitations(out, cite->database, cite->record, *cite->csl, form);
        }
        if (*mode == 0) throw CliError("--mode is required");
        styles::StyleRecord style = ChosenStyle(cite->style);
        if (record::FieldEmpty(style.InTextStyle)) throw CliError("This Journal does not support this style");
        ForEachChosenRecord(cite->database, cite->record,
                            [&](const record::ReferenceRecord& record, const record::Identifiers&) {
                                auto citation = styles::FormatInTextCitation(
                                    record, style, static_cast<styles::InTextModes>(*mode));
                                if (!citation) throw CliError("Error in In Text Style");
                                out << record::EscapedUtf8(*citation) << "\n";
                            });
    });
}

}  // namespace cli
