// add, show and count: reference databases record by record.

#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "cli/CliSupport.h"
#include "core/FixedText.h"
#include "core/RecordText.h"
#include "core/ReferenceRecord.h"

namespace cli {

namespace {

struct AddArguments {
    std::string database;
    std::string authors, title, journal, year, volume, issue, pages, editor, publisher, city, abstract;
};

core::ReferenceRecord RecordFrom(const AddArguments& a) {
    core::ReferenceRecord record = core::EmptyRecord();
    core::SetField(record.Authors, FromUtf8(a.authors));
    core::SetField(record.Title, FromUtf8(a.title));
    std::string journal = FromUtf8(a.journal);
    core::SetField(record.Journal, journal);
    core::SetField(record.JournalCopy, journal);
    core::SetField(record.Year, FromUtf8(a.year));
    core::SetField(record.Volume, FromUtf8(a.volume));
    core::SetField(record.Issue, FromUtf8(a.issue));
    core::SetField(record.Pages, FromUtf8(a.pages));
    core::SetField(record.Editor, FromUtf8(a.editor));
    core::SetField(record.Publisher, FromUtf8(a.publisher));
    core::SetField(record.City, FromUtf8(a.city));
    core::SetField(record.Abstract, FromUtf8(a.abstract));
    return record;
}

// The record's number as the program shows it (from 1).
long AddRecord(const std::string& fileName, const core::ReferenceRecord& record) {
    core::ReferenceDatabase database = OpenOrCreateDatabase(fileName);
    // Counted under the lock, so that two copies adding at once never take one number.
    core::RecordFile::Change change(database.File());
    long count = database.RecordCount();
    if (count >= core::kMaxRecords)
        throw CliError("database " + fileName + " is full: it holds " + std::to_string(count) +
                       " records, and 32767 is the most a database may hold");
    database.WriteRecord(count, record);
    change.Commit();
    database.File().Close();
    return count + 1;
}

void AddAddVerb(CLI::App& app, std::ostream& out) {
    auto* add = app.add_subcommand("add", "Append one record to a database (created when it does not exist)");
    // Options outlive this function: the callback runs after parsing.
    auto a = std::make_shared<AddArguments>();
    add->add_option("DB", a->database, "the database file (.rdx)")->required();
    add->add_option("--authors", a->authors, "authors, separated by commas (up to 350 characters)");
    add->add_option("--title", a->title, "title (up to 511 characters)");
    add->add_option("--journal", a->journal, "journal, or the book's title (up to 255 characters)");
    add->add_option("--year", a->year, "year (up to 4 characters)");
    add->add_option("--volume", a->volume, "volume (up to 4 characters)");
    add->add_option("--issue", a->issue, "issue (up to 4 characters)");
    add->add_option("--pages", a->pages, "page range, e.g. 1234-9 (up to 10 characters)");
    add->add_option("--editor", a->editor,
                    "editor(s) of a book; a book without editor takes \" \" (up to 80)");
    add->add_option("--publisher", a->publisher, "publisher of a book (up to 60 characters)");
    add->add_option("--city", a->city, "city of publication (up to 40 characters)");
    add->add_option("--abstract", a->abstract, "abstract (up to 3072 characters)");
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
        core::ReferenceDatabase db = OpenDatabaseOrFail(*database, core::Access::ReadOnly);
        long count = db.RecordCount();
        long first = 0;
        long end = count;
        if (*number) {
            first = RecordIndex(**number, count);
            end = first + 1;
        }
        for (long n = first; n < end; ++n) out << core::RecordText(db.ReadRecord(n));
    });
}

void AddCountVerb(CLI::App& app, std::ostream& out) {
    auto* count = app.add_subcommand("count", "Print the number of records of a database");
    auto database = std::make_shared<std::string>();
    count->add_option("DB", *database, "the database (.rdx) or project (.pro) file")->required();
    count->callback([&out, database] {
        out << OpenDatabaseOrFail(*database, core::Access::ReadOnly).RecordCount() << "\n";
    });
}

}  // namespace

void AddRecordVerbs(CLI::App& app, std::ostream& out) {
    AddAddVerb(app, out);
    AddShowVerb(app, out);
    AddCountVerb(app, out);
}

}  // namespace cli
