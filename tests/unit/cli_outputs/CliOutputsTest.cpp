// What the tool's names of files stand for: outputs into devices, pipes and standard
// output; inputs that are no plain file; outputs that name an input.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../styles/StyleFixture.h"
#include "RunProgram.h"
#include "TestFiles.h"

using testing_support::MakeRecord;
using testing_support::ReadBytes;
using testing_support::WriteBytes;
using Arguments = std::vector<std::string>;

namespace {

using CliRun = testing_support::ProgramRun;

constexpr const char* kReferences =
    "$a.Smith J, Jones K/$t.Effects of light/$j.J Biol Chem/$y.1990/$v.265/$p.123-30/\n\n"
    "$a.Brown C/$t.Dark/$j.Cell/$y.1988/\n";

bool IsCharacterDevice(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

bool IsPipe(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// A named pipe whose reading end is open before the tool runs, so that the tool finds a
// reader; what the tool wrote waits in the pipe (the texts are small) until drained.
class PipeReader {
public:
    explicit PipeReader(const std::string& name) {
        ::mkfifo(name.c_str(), 0600);
        fd_ = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ~PipeReader() { ::close(fd_); }
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;
    std::string Drain() const {
        std::string bytes;
        char buffer[4096];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(got));
        return bytes;
    }

private:
    int fd_ = -1;
};

// Every file of the folder with its bytes: what a refused command must leave as it was.
std::map<std::string, std::string> FolderBytes() {
    std::map<std::string, std::string> bytes;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.is_regular_file())
            bytes[entry.path().filename().string()] = ReadBytes(entry.path().string());
    return bytes;
}

struct CliOutputs : style_testing::StyleFixture {
    void SetUp() override {
        UseStyles({style_testing::MakeStyle({.name = "Lancet", .descriptor = "A. T. J Y;V:P."})});
        testing_support::WriteDatabase(
            "refs.rdx",
            {MakeRecord({.authors = "Smith J", .title = "Light", .journal = "Cell", .year = "1990"}),
             MakeRecord({.authors = "M\xFC"
                                    "ller H",
                         .title = "Licht",
                         .year = "1988"})});
        testing_support::WriteDatabase("paper.pro", testing_support::ReadDatabase("refs.rdx"));
        WriteBytes("refs.txt", kReferences);
    }
    CliRun Cli(const Arguments& arguments, const std::string& input = "/dev/null") const {
        return testing_support::RunProgram(REFDEXOR_CLI, arguments, dir.Path().string(), input);
    }
    // A character device of the test's own where the test may make one (as root), so that a
    // fault never touches the system's; else the system's, which only root could replace.
    static std::string Device(const std::string& name, unsigned minor) {
        if (::mknod(name.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0) return name;
        return "/dev/" + name;
    }
};

// The verbs that write a whole text file, with OUT for the output.
struct OutputVerb {
    const char* what;
    Arguments arguments;
};

Arguments WithOutput(const OutputVerb& verb, const std::string& output) {
    Arguments arguments = verb.arguments;
    for (std::string& argument : arguments)
        if (argument == "OUT") argument = output;
    return arguments;
}

const OutputVerb kOutputVerbs[] = {
    {"export", {"export", "ris", "refs.rdx", "OUT"}},
    {"project-export", {"project-export", "paper.pro", "OUT", "--style", "Lancet"}},
    {"convert --out", {"convert", "refs.txt", "made.rdx", "--style", "Lancet", "--out", "OUT"}},
};

}  // namespace

TEST_F(CliOutputs, DevicesAndPipesAreWrittenIntoAndDashIsStandardOutput) {
    const std::string null = Device("null", 3), full = Device("full", 7);
    for (const OutputVerb& verb : kOutputVerbs) {
        CliRun file = Cli(WithOutput(verb, "expected.txt"));
        ASSERT_EQ(file.status, 0) << verb.what << ": " << file.err;
        const std::string expected = ReadBytes("expected.txt");
        ASSERT_FALSE(expected.empty()) << verb.what;

        {
            PipeReader reader("pipe");
            CliRun run = Cli(WithOutput(verb, "pipe"));
            EXPECT_EQ(run.status, 0) << verb.what << ": " << run.err;
            EXPECT_EQ(reader.Drain(), expected) << verb.what;
            EXPECT_TRUE(IsPipe("pipe")) << verb.what;
        }
        std::filesystem::remove("pipe");

        CliRun intoNull = Cli(WithOutput(verb, null));
        EXPECT_EQ(intoNull.status, 0) << verb.what << ": " << intoNull.err;
        EXPECT_TRUE(IsCharacterDevice(null)) << verb.what;

        CliRun intoFull = Cli(WithOutput(verb, full));
        EXPECT_EQ(intoFull.status, 2) << verb.what;
        EXPECT_NE(intoFull.err.find("No space left on device"), std::string::npos) << intoFull.err;
        EXPECT_TRUE(IsCharacterDevice(full)) << verb.what;

        CliRun dash = Cli(WithOutput(verb, "-"));
        EXPECT_EQ(dash.status, 0) << verb.what << ": " << dash.err;
        EXPECT_EQ(dash.out, expected) << verb.what;
    }
    EXPECT_FALSE(std::filesystem::exists("-"));
}

// The references are stored only once the pipe they are written to has a reader: a run
// that is refused for want of one stores nothing, so that running it again stores them once.
TEST_F(CliOutputs, ConvertIntoAPipeNobodyReadsStoresNothing) {
    ::mkfifo("pipe", 0600);
    CliRun run = Cli({"convert", "refs.txt", "refs.rdx", "--style", "Lancet", "--out", "pipe"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("pipe is a named pipe (FIFO) that no program read from"), std::string::npos)
        << run.err;
    EXPECT_EQ(testing_support::ReadDatabase("refs.rdx").size(), 2u);
}

TEST_F(CliOutputs, ConvertReadsDashAsStandardInput) {
    CliRun named = Cli({"convert", "refs.txt", "named.rdx", "--style", "Lancet"});
    CliRun piped = Cli({"convert", "-", "piped.rdx", "--style", "Lancet"}, "refs.txt");
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, named.out);
    EXPECT_EQ(ReadBytes("piped.rdx"), ReadBytes("named.rdx"));
}

// Where the tool needs a file of records, a pipe or a device is refused at once, never
// waited on (a pipe nobody writes would hold the run for ever), and left as it is.
TEST_F(CliOutputs, APipeOrADeviceWhereAFileOfRecordsIsNeededIsRefusedAtOnce) {
    ::mkfifo("pipe", 0600);
    const std::string null = Device("null", 3);
    WriteBytes("download.nlm", "PMID- 1\nTI  - Light\n\n");
    const struct {
        Arguments arguments;
        const char* said;
    } cases[] = {
        {{"count", "pipe"}, "named pipe (FIFO)"},
        {{"show", "pipe"}, "named pipe (FIFO)"},
        {{"list", "pipe"}, "named pipe (FIFO)"},
        {{"add", "pipe", "--title", "T"}, "named pipe (FIFO)"},
        {{"add", null, "--title", "T"}, "character device"},
        {{"import", "nlm", "download.nlm", "pipe"}, "named pipe (FIFO)"},
        {{"project-add", "pipe", "refs.rdx"}, "named pipe (FIFO)"},
        {{"project-lines", "pipe"}, "named pipe (FIFO)"},
        {{"style-add", "--style-file", "pipe", "--name", "X"}, "named pipe (FIFO)"},
        {{"style-add", "--style-file", null, "--name", "X"}, "character device"},
        {{"styles", "--style-file", "pipe"}, "named pipe (FIFO)"},
    };
    for (const auto& c : cases) {
        CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments[0];
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.arguments[0] << ": " << run.err;
        EXPECT_EQ(run.err.find("directory"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(IsPipe("pipe"));
    EXPECT_TRUE(IsCharacterDevice(null));
}

TEST_F(CliOutputs, AFileEndingInPartOfARecordIsNamedWithItsSize) {
    WriteBytes("cut.rdx", ReadBytes("refs.rdx").substr(0, 5000));
    for (const char* verb : {"count", "show", "list"}) {
        CliRun run = Cli({verb, "cut.rdx"});
        EXPECT_EQ(run.status, 0) << verb;
        EXPECT_NE(run.err.find("warning: The database or project cut.rdx is not a whole number of records "
                               "(5000 bytes: 1 record of "
                               "4442 bytes and 558 bytes more)"),
                  std::string::npos)
            << verb << ": " << run.err;
    }
    EXPECT_EQ(Cli({"count", "cut.rdx"}).out, "1\n");

    // A style file cut short is named for what it is, with what to do.
    WriteBytes("cut.sty", ReadBytes("refdexg.sty") + "x");
    CliRun added = Cli({"style-add", "--style-file", "cut.sty", "--name", "New"});
    EXPECT_EQ(added.status, 2);
    EXPECT_NE(
        added.err.find("The style file cut.sty is not a whole number of records (140 bytes: 1 record of 139 "
                       "bytes and 1 bytes more)"),
        std::string::npos)
        << added.err;
    EXPECT_NE(
        added.err.find("Its first 139 bytes are whole records: a copy of those bytes alone is a sound style "
                       "file again."),
        std::string::npos)
        << added.err;
    EXPECT_EQ(added.err.find("Save As"), std::string::npos) << added.err;
}

// A mistyped output never replaces a file the tool reads or keeps: each of these is
// refused, and every file of the folder keeps its bytes.
TEST_F(CliOutputs, AnOutputThatNamesAnInputIsRefused) {
    std::filesystem::copy_file("refs.rdx", "copy.rdx");
    std::filesystem::create_symlink("refs.rdx", "link.txt");
    WriteBytes("other.sty", ReadBytes("refdexg.sty"));
    const Arguments cases[] = {
        {"export", "ris", "refs.rdx", "refs.rdx"},
        {"export", "bibtex", "refs.rdx", "./refs.rdx"},
        {"export", "ris", "refs.rdx", "link.txt"},
        {"export", "ris", "refs.rdx", "refdexg.sty"},
        {"export", "ris", "refs.rdx", "copy.rdx"},
        {"export", "ris", "refs.rdx", "paper.pro"},
        {"project-export", "paper.pro", "paper.pro", "--style", "Lancet"},
        {"project-export", "paper.pro", "refs.rdx", "--style", "Lancet"},
        {"project-export", "paper.pro", "other.sty", "--style", "Lancet", "--style-file", "other.sty"},
        {"convert", "refs.txt", "refs.rdx", "--style", "Lancet", "--out", "refs.rdx"},
        {"convert", "refs.txt", "refs.rdx", "--style", "Lancet", "--out", "refs.txt"},
        {"convert", "refs.txt", "refs.rdx", "--style", "Lancet", "--out", "refdexg.sty"},
        // A database the run would make is the output as well.
        {"convert", "refs.txt", "new.rdx", "--style", "Lancet", "--out", "new.rdx"},
    };
    const auto before = FolderBytes();
    for (const Arguments& arguments : cases) {
        CliRun run = Cli(arguments);
        EXPECT_EQ(run.status, 2) << arguments[0] << " " << arguments[3];
        EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
        EXPECT_EQ(FolderBytes(), before) << arguments[0] << " " << arguments[3];
    }

    // --force says the user means it; a file of text is replaced as ever.
    WriteBytes("old.txt", "text\n");
    for (const Arguments& arguments : {Arguments{"export", "ris", "refs.rdx", "copy.rdx", "--force"},
                                       Arguments{"export", "ris", "refs.rdx", "old.txt"}}) {
        CliRun run = Cli(arguments);
        EXPECT_EQ(run.status, 0) << arguments[3] << ": " << run.err;
        EXPECT_EQ(ReadBytes(arguments[3]).rfind("TY  - JOUR", 0), 0u) << arguments[3];
    }
}

TEST_F(CliOutputs, AFileThatIsNoProjectIsNotReadAsAnEmptyOne) {
    WriteBytes("notes.pro", "not a project\n");
    WriteBytes("out.txt", "kept\n");
    for (const Arguments& arguments :
         {Arguments{"project-export", "notes.pro", "out.txt", "--style", "Lancet"},
          Arguments{"project-lines", "notes.pro"}, Arguments{"project-add", "notes.pro", "refs.rdx"}}) {
        CliRun run = Cli(arguments);
        EXPECT_EQ(run.status, 2) << arguments[0];
        EXPECT_EQ(run.out, "") << arguments[0];
        EXPECT_NE(run.err.find("notes.pro is not a whole number of records (14 bytes"), std::string::npos)
            << run.err;
    }
    EXPECT_EQ(ReadBytes("out.txt"), "kept\n");
    EXPECT_EQ(ReadBytes("notes.pro"), "not a project\n");
}
