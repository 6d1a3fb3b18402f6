#include <sys/stat.h>

#include <cerrno>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/StyleChoice.h"
#include "core/FixedText.h"
#include "import/ExchangeFormat.h"
#include "import/InputFormats.h"

namespace cli {
namespace {

// The database is open before the run, so nothing is ever asked; a full database is
// an error, since the rest of the download was not stored.
class CliHost : public import::ImportHost {
public:
    std::optional<std::string> DatabaseName() override { return std::nullopt; }
    void DatabaseFull(long count) override { fullAt = count; }
    long fullAt = 0;
};

struct ImportArguments {
    std::string format;
    std::string download;
    std::string database;
};

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Standard input is read whole first: an import reads its download twice.
std::string ReadStandardInput() {
    std::string bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    if (std::cin.bad()) throw CliError("cannot read the download from standard input");
    return bytes;
}

void OpenDownload(import::FileSource& download, const ImportArguments& arguments) {
    errno = 0;
    if (!download.Open(arguments.download)) throw CliError(CannotOpen("download", arguments.download, errno));
    if (SameFile(arguments.download, arguments.database))
        throw CliError("the download " + arguments.download +
                       " is the database itself: a download is imported into another file");
}

void RunImport(const ImportArguments& arguments, std::ostream& out) {
    bool fromInput = arguments.download == kStandardStream;
    std::string input = fromInput ? ReadStandardInput() : std::string();
    import::MemorySource inputSource(input);
    import::FileSource file;
    if (!fromInput) OpenDownload(file, arguments);
    import::ByteSource& download = fromInput ? static_cast<import::ByteSource&>(inputSource) : file;
    // A database the import makes is written beside its name and given the name at the
    // end: the name then holds all of the download or no file, without the syncs of a
    // journal.
    std::optional<core::ReferenceDatabase> database = OpenOrBeginDatabase(arguments.database);
    CliHost host;
    long stored =
        import::ImportDownload(import::FormatForVerb(arguments.format)->format, download, database, host);
    FinishWriting(database->File());
    out << stored << "\n";
    if (host.fullAt > 0)
        throw CliError("the database is full (" + std::to_string(host.fullAt) +
                       " records): the rest of the download was not stored");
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
    auto text = import::ReadBatchFile(fileName);
    if (!text) throw CliError("cannot open " + fileName);
    return *text;
}

// Standard output gets UTF-8 lines; a file the same bytes as Batch Convert writes.
void WriteConverted(const ConvertArguments& a, const std::string& text, std::ostream& out) {
    if (a.output) {
        WriteWholeOutput(*a.output, text, out);
        return;
    }
    std::string_view rest = text;
    for (std::size_t end; (end = rest.find("\r\n")) != std::string_view::npos; rest.remove_prefix(end + 2))
        out << ToUtf8(rest.substr(0, end)) << "\n";
}

void RunConvert(const ConvertArguments& a, std::ostream& out) {
    if (a.output)
        RefuseOutputOverInput(*a.output,
                              {{"references", a.references},
                               {"database", a.database},
                               {"style file", a.style.styleFile}},
                              a.force);
    import::BatchReferences batch = import::SplitBatch(ReadReferences(a.references));
    if (batch.tooLong > 0)
        throw CliError("reference " + std::to_string(batch.tooLong) + " of " + a.references +
                       " is longer than " + std::to_string(import::kSpecialTextLimit) +
                       " characters: nothing was converted");
    styles::StyleRecord style = ChosenStyle(a.style);
    if (SameFile(a.references, a.database))
        throw CliError("the references " + a.references + " are the database itself");
    core::ReferenceDatabase database = OpenOrBeginDatabase(a.database);
    const long adding = static_cast<long>(batch.references.size());
    if (database.RecordCount() + adding > core::kMaxRecords)
        throw CliError("the database cannot take " + std::to_string(adding) + " more records");
    import::BatchConversion result = import::ConvertBatch(batch.references, database, style);
    FinishWriting(database.File());
    WriteConverted(a, result.text, out);
}

}  // namespace

void AddImportVerbs(CLI::App& app, std::ostream& out) {
    auto* verb = app.add_subcommand("import", "Import a literature-search download into a database");
    auto arguments = std::make_shared<ImportArguments>();
    std::vector<std::string> verbs;
    for (const import::InputFormat& format : import::InputFormats()) verbs.emplace_back(format.verb);
    verb->add_option("FORMAT", arguments->format, "the download's format: " + import::VerbList())
        ->required()
        ->check(CLI::IsMember(verbs));
    verb->add_option("DOWNLOAD", arguments->download, "the download file (-: standard input)")->required();
    verb->add_option("DB", arguments->database, "the database (.rdx); created when it does not exist")
        ->required();
    verb->callback([&out, arguments] { RunImport(*arguments, out); });

    auto convert = std::make_shared<ConvertArguments>();
    auto* convertVerb = app.add_subcommand(
        "convert", "Store references in the special format in a database and write them in a style");
    convertVerb
        ->add_option("FILE", convert->references,
                     "the references ($a.Authors/$t.Title/...), separated by empty lines (-: standard input)")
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
