// Any arguments to refdexor-cli, run in-process in a folder that holds a database, a
// style file and a download: every run ends with status 0, 1 or 2 (never a crash or an
// escaped exception), and what it prints on standard output is UTF-8.
//
// Input: the arguments, separated by NUL bytes. Arguments naming a path with a "/" are
// skipped, so that a run only ever touches its own folder.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "RecordChecks.h"
#include "ScratchFolder.h"
#include "cli/Tool.h"
#include "record/FixedText.h"
#include "record/ReferenceDatabase.h"
#include "styles/StyleFile.h"

using fuzzing::Require;

namespace {

constexpr std::size_t kMaxArguments = 24;

constexpr std::string_view kDownload =
    "PMID- 1\nAU  - Smith J\nAU  - Jones K\nTI  - A title\nTA  - J Test\nDP  - 1999\nVI  - 4\nIP  - 2\n"
    "PG  - 1-9\nAB  - An abstract\n      going on.\n\nPMID- 2\nTI  - Second\n";

// The files the arguments may name: db.rdx with two records, refdexg.sty with two
// styles, dl.nlm.
void LayOutFolder() {
    record::ReferenceRecord record{};
    record::SetField(record.Authors, "Smith J, Jones K");
    record::SetField(record.Title, "A title");
    record::SetField(record.Journal, "J Test");
    record::SetField(record.Year, "1999");
    auto database = record::OpenDatabase("db.rdx", record::DatabaseOpening::Replace);
    database->WriteRecord(0, record);
    record::SetField(record.Editor, "Ed E");
    database->WriteRecord(1, record);

    styles::StyleFile file;
    file.Create(styles::kStyleFileName);
    styles::StyleRecord style = styles::NewStyleRecord();
    record::SetField(style.StyleName, "DEFAULT");
    file.WriteStyle(0, style);
    record::SetField(style.StyleName, "Other");
    record::SetField(style.InTextStyle, "A e Y");
    file.WriteStyle(1, style);

    fuzzing::WriteFile("dl.nlm", kDownload.data(), kDownload.size());
}

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments{"refdexor-cli"};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (arguments.size() <= kMaxArguments) {
        std::size_t end = rest.find('\0');
        arguments.emplace_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzzing::ScratchFolder scratch;
    static fuzzing::FolderSnapshot laidOut = [] {
        scratch.Enter();
        LayOutFolder();
        return fuzzing::FolderSnapshot(scratch);
    }();

    std::vector<std::string> arguments = Arguments(data, size);
    for (const std::string& argument : arguments)
        if (argument.find('/') != std::string::npos) return -1;  // not kept in the corpus
    // What the last run changed is put back, and only that.
    laidOut.Restore();

    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    std::ostringstream out;
    std::ostringstream err;
    int status = cli::RunTool(static_cast<int>(argv.size()), argv.data(), out, err);
    Require(status == 0 || status == 1 || status == 2);
    fuzzing::CheckUtf8(out.str());
    return 0;
}
