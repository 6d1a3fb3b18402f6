#include <cerrno>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/StyleChoice.h"
#include "formats/FormatTable.h"
#include "formats/special/ExchangeFormat.h"
#include "record/FixedText.h"
#include "record/OutputTarget.h"

namespace cli {
namespace {

// The database is open before the run, so nothing is ever asked; a full database is
// an error, since the rest of the download was not stored.
// With --verbose each skipped entry is named by its line, as a compiler names a fault.
class CliHost : public formats::ImportHost {
public:
    CliHost(const std::string& download, bool verbose, bool keepDuplicates)
        : download_(download), verbose_(verbose), keepDuplicates_(keepDuplicates) {}
    std::optional<std::string> DatabaseName() override { return std::nullopt; }
    bool KeepsDuplicates() const override { return keepDuplicates_; }
    void DuplicateFound(long line, const core::Duplicate& duplicate) override {
        if (verbose_)
            std::cerr << download_ << ":" << line << ": already in the database as record "
                      << duplicate.record + 1 << " (" << core::DuplicateRuleText(duplicate.rule) << ")\n";
    }
    void DatabaseFull(long count) override { fullAt = count; }
    void EntrySkipped(long line, formats::SkipReason reason) override {
        if (verbose_)
            std::cerr << download_ << ":" << line << ": entry skipped, " << formats::SkipReasonText(reason)
                      << "\n";
    }
    long fullAt = 0;

private:
    std::string download_;
    bool verbose_;
    bool keepDuplicates_;
};

struct ImportArguments {
    std::string format;
    std::string download;
    std::string database;
    bool verbose = false;
    bool keepDuplicates = false;
};

// The references of convert from standard input, read whole as a file of them is.
std::string ReadStandardInput() {
    std::string bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    if (std::cin.bad()) throw CliError("cannot read the references from standard input");
    return bytes;
}

void OpenDownload(formats::FileSource& download, const ImportArguments& arguments) {
    // Standard input is read a block at a time, as a file is.
    if (arguments.download == kStandardStream) {
        download.OpenStandardInput();
        return;
    }
    errno = 0;
    if (!download.Open(arguments.download)) throw CliError(CannotOpen("download", arguments.download, errno));
    if (record::SameFile(arguments.download, arguments.database))
        throw CliError("the download " + arguments.download +
                       " is the database itself: a download is imported into another file");
}

// Standard output gets the number of records stored, standard error the report; a
// download that gives no record is not what the user took it for: status 1.
void RunImport(const ImportArguments& arguments, std::ostream& out) {
    formats::FileSource download;
    OpenDownload(download, arguments);
    // A database the import makes is written beside its name and given the name at the
    // end: the name then holds all of the download or no file, without the syncs of a
    // journal.
    std::unique_ptr<record::ReferenceDatabase> database = OpenOrBeginDatabase(arguments.database);
    CliHost host(arguments.download, arguments.verbose, arguments.keepDuplicates);
    formats::ImportResult result;
    try {
        result = formats::ImportDownload(*formats::FormatForVerb(arguments.format)->reader, download,
                                         database, host);
    } catch (const formats::LineTooLong& tooLong) {
        throw CliError(arguments.download + ": " + tooLong.what() + "; nothing was imported");
    }
    FinishWriting(*database);
    out << result.stored << "\n";
    if (host.fullAt > 0)
        throw CliError("the database is full (" + std::to_string(host.fullAt) +
                       " records): the rest of the download was not stored");
    std::cerr << "refdexor-cli: " << formats::ImportedText(result) << "\n";
    // A download the database held whole is no mistake: every reference of it is there.
    if (result.stored == 0 && result.duplicates == 0) {
        std::cerr << "refdexor-cli: no reference found in " << arguments.download << "\n";
        throw ExitStatus{1};
    }
}

struct ConvertArguments {
    std::string references;
    std::string database;
    StyleChoice style;
    std::optional<std::string> output;
    bool force = false;
};

std::string ReadReferences(const std::string& fileName) {
    if (fileName == kStandardStream) return ReadStandardInput();
    auto text = formats::ReadBatchFile(fileName);
    if (!text) throw CliError("cannot open " + fileName);
    return *text;
}

// Standard output gets UTF-8 lines; a file the same bytes as Batch Convert writes.
void WriteConverted(std::optional<WholeOutput>& output, const std::string& text, std::ostream& out) {
    if (output) {
        output->Write(text);
        output->Commit();
        return;
    }
    std::string_view rest = text;
    for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos; rest.remove_prefix(end + 2))
        out << ToUtf8(rest.substr(0, end)) << "\n";
}

void RunConvert(const ConvertArguments& a, std::ostream& out) {
    if (a.output)
        RefuseOutputOverInput(
            *a.output,
            {{"references", a.references}, {"database", a.database}, {"style file", a.style.styleFile}},
            a.force);
    formats::BatchReferences batch = formats::SplitBatch(ReadReferences(a.references));
    if (batch.tooLong > 0)
        throw CliError("reference " + std::to_string(batch.tooLong) + " of " + a.references +
                       " is longer than " + std::to_string(formats::kSpecialTextLimit) +
                       " characters: nothing was converted");
    styles::StyleRecord style = ChosenStyle(a.style);
    if (record::SameFile(a.references, a.database))
        throw CliError("the references " + a.references + " are the database itself");
    // Opened before the database changes: a pipe nobody reads leaves the database as it was.
    std::optional<WholeOutput> output;
    if (a.output) output.emplace(*a.output, out);
    auto database = OpenOrBeginDatabase(a.database);
    const long adding = static_cast<long>(batch.references.size());
    if (database->RecordCount() + adding > record::kMaxRecords)
        throw CliError("the database cannot take " + std::to_string(adding) + " more records");
    formats::BatchConversion result = formats::ConvertBatch(batch.references, *database, style);
    FinishWriting(*database);
    WriteConverted(output, result.text, out);
    // Lines skipped were text of the file that is not in the special format: status 1.
    std::cerr << "refdexor-cli: " << formats::BatchSummary(batch, result) << "\n";
    if (batch.skippedLines > 0) throw ExitStatus{1};
}

}  // namespace

void AddImportVerbs(CLI::App& app, std::ostream& out) {
    auto* verb = app.add_subcommand("import", "Import a literature-search download into a database");
    auto arguments = std::make_shared<ImportArguments>();
    verb->add_option("FORMAT", arguments->format,
                     "the download's format: " + formats::VerbList(formats::Way::Import))
        ->required()
        ->check(CLI::IsMember(formats::Verbs(formats::Way::Import)));
    verb->add_option("DOWNLOAD", arguments->download, "the download file (-: standard input)")->required();
    verb->add_option("DB", arguments->database, "the database (.rdx); created when it does not exist")
        ->required();
    verb->add_flag("--verbose", arguments->verbose,
                   "name each skipped entry and each reference already in the database by its line on "
                   "standard error");
    verb->add_flag("--keep-duplicates", arguments->keepDuplicates,
                   "store the references the database holds already (same DOI or PMID, else the same first "
                   "author, year and title) too; by default they are skipped");
    verb->callback([&out, arguments] { RunImport(*arguments, out); });

    auto convert = std::make_shared<ConvertArguments>();
    auto* convertVerb = app.add_subcommand(
        "convert", "Store references in the special format in a database and write them in a style");
    convertVerb
        ->add_option("FILE", convert->references,
                     "the references ($a.Authors/$t.Title/...), one a line or separated by empty lines "
                     "(-: standard input); other text is skipped, and the status is then 1")
        ->required();
    convertVerb->add_option("DB", convert->database, "the database (.rdx); created when it does not exist")
        ->required();
    AddStyleChoiceOptions(*convertVerb, convert->style);
    convertVerb->add_option("--out", convert->output,
                            "the text file to write (CR LF lines, as Batch Convert; - for standard output); "
                            "else standard output, as UTF-8 lines");
    AddForceFlag(*convertVerb, convert->force);
    convertVerb->callback([&out, convert] { RunConvert(*convert, out); });
}

}  // namespace cli
