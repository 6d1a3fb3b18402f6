// add, show and count: reference databases record by record.

#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "cli/CliSupport.h"
#include "record/FixedText.h"
#include "record/RecordText.h"
#include "record/ReferenceRecord.h"

namespace cli {

namespace {

struct AddArguments {
    std::string database;
    std::string authors, title, journal, year, volume, issue, pages, editor, publisher, city, abstract;
};

record::ReferenceRecord RecordFrom(const AddArguments& a) {
    record::ReferenceRecord record = record::EmptyRecord();
    record::SetField(record.Authors, FromUtf8(a.authors));
    record::SetField(record.Title, FromUtf8(a.title));
    record::SetJournal(record, FromUtf8(a.journal));
    record::SetField(record.Year, FromUtf8(a.year));
    record::SetField(record.Volume, FromUtf8(a.volume));
    record::SetField(record.Issue, FromUtf8(a.issue));
    record::SetField(record.Pages, FromUtf8(a.pages));
    record::SetField(record.Editor, FromUtf8(a.editor));
    record::SetField(record.Publisher, FromUtf8(a.publisher));
    record::SetField(record.City, FromUtf8(a.city));
    record::SetField(record.Abstract, FromUtf8(a.abstract));
    return record;
}

// The record's number as the program shows it (from 1).
long AddRecord(const std::string& fileName, const record::ReferenceRecord& record) {
    auto database = OpenOrBeginDatabase(fileName, StaleWarning::Skip);
    // Counted under the lock, so that two copies adding at once never take one number.
    auto change = database->BeginOneAppend();
    long count = database->RecordCount();
    if (count >= record::kMaxRecords)
        throw CliError("database " + fileName + " is full: it holds " + std::to_string(count) +
                       " records, and 32767 is the most a database may hold");
    database->WriteRecord(count, record);
    change->Commit();
    FinishWriting(*database);
    return count + 1;
}

// The help of a field's option ends with the field's capacity.
template <auto Field>
void AddFieldOption(CLI::App& verb, const char* option, std::string& value, const std::string& help) {
    verb.add_option(option, value,
                    help + " (up to " + std::to_string(record::kCapacity<Field>) + " characters)");
}

void AddAddVerb(CLI::App& app, std::ostream& out) {
    using R = record::ReferenceRecord;
    auto* add = app.add_subcommand("add", "Append one record to a database (created when it does not exist)");
    // Options outlive this function: the callback runs after parsing.
    auto a = std::make_shared<AddArguments>();
    add->add_option("DB", a->database, "the database file (.rdx)")->required();
    AddFieldOption<&R::Authors>(*add, "--authors", a->authors, "authors, separated by commas");
    AddFieldOption<&R::Title>(*add, "--title", a->title, "title");
    AddFieldOption<&R::Journal>(*add, "--journal", a->journal, "journal, or the book's title");
    AddFieldOption<&R::Year>(*add, "--year", a->year, "year");
    AddFieldOption<&R::Volume>(*add, "--volume", a->volume, "volume");
    AddFieldOption<&R::Issue>(*add, "--issue", a->issue, "issue");
    AddFieldOption<&R::Pages>(*add, "--pages", a->pages, "page range, e.g. 1234-9");
    AddFieldOption<&R::Editor>(*add, "--editor", a->editor,
                               "editor(s) of a book; a book without editor takes \" \"");
    AddFieldOption<&R::Publisher>(*add, "--publisher", a->publisher, "publisher of a book");
    AddFieldOption<&R::City>(*add, "--city", a->city, "city of publication");
    AddFieldOption<&R::Abstract>(*add, "--abstract", a->abstract, "abstract");
    add->footer("Longer values are cut to the field's capacity. Prints the new record's number.");
    add->callback([&out, a] { out << AddRecord(a->database, RecordFrom(*a)) << "\n"; });
}

void AddShowVerb(CLI::App& app, std::ostream& out) {
    auto* show = app.add_subcommand("show", "Print every record of a database, or one record");
    auto database = std::make_shared<std::string>();
    auto number = std::make_shared<std::optional<long>>();
    show->add_option("DB", *database, "the database (.rdx) or project (.pro) file")->required();
    show->add_option("--record", *number, "the record's number, counting from 1");
    show->callback([&out, database, number] {
        LargeWrites writes(out);
        ForEachChosenRecord(*database, *number,
                            [&writes](const record::ReferenceRecord& record, const record::Identifiers& ids) {
                                record::AppendRecordText(writes.Text(), record, ids);
                                writes.Piece();
                            });
    });
}

void AddCountVerb(CLI::App& app, std::ostream& out) {
    auto* count = app.add_subcommand("count", "Print the number of records of a database");
    auto database = std::make_shared<std::string>();
    count->add_option("DB", *database, "the database (.rdx) or project (.pro) file")->required();
    count->callback([&out, database] {
        out << OpenDatabaseOrFail(*database, record::DatabaseOpening::ReadOnly, StaleWarning::Skip)
                   ->RecordCount()
            << "\n";
    });
}

}  // namespace

void AddRecordVerbs(CLI::App& app, std::ostream& out) {
    AddAddVerb(app, out);
    AddShowVerb(app, out);
    AddCountVerb(app, out);
}

}  // namespace cli
