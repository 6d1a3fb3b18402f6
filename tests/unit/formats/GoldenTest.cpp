#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ImportTesting.h"
#include "MemoryDatabase.h"
#include "TestFiles.h"
#include "formats/FileKinds.h"
#include "formats/ReferenceExport.h"
#include "record/FixedText.h"
#include "record/RecordText.h"

// Each folder of tests/data/import is one case: a download ("download" with the
// extension of its input format, or "outside" with it naming a download of
// tests/data/outside) and the records it must give, written as `refdexor-cli show` prints them
// (with the identifiers the download gives them).

namespace fs = std::filesystem;

namespace {

struct GoldenCase {
    std::string download;
    const formats::Reader& format;
};

GoldenCase FindDownload(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string stem = entry.path().stem().string();
        const formats::FileFormat* format = formats::FormatForExtension(entry.path().extension().string());
        if (!format) continue;
        if (stem == "download") return {entry.path().string(), *format->reader};
        if (stem == "outside") {
            std::ifstream in(entry.path());
            std::string relative;
            std::getline(in, relative);
            return {(fs::path(REFDEX_TEST_DATA_DIR) / "outside" / relative).string(), *format->reader};
        }
    }
    throw std::runtime_error("no download in " + folder.string());
}

std::vector<fs::path> CaseFolders() {
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(fs::path(REFDEX_TEST_DATA_DIR) / "import"))
        if (entry.is_directory()) folders.push_back(entry.path());
    return folders;
}

// Record text with every run of blanks one blank and none at a line's end: RIS and BibTeX
// read blanks so, whatever the download the records came from held.
std::string SingleBlanks(const std::string& text) {
    std::string single;
    for (char c : text) {
        if (c == ' ' && !single.empty() && single.back() == ' ') continue;
        if (c == '\n' && !single.empty() && single.back() == ' ') single.pop_back();
        single += c;
    }
    return single;
}

}  // namespace

TEST(ImportGolden, EveryCaseGivesItsExpectedRecords) {
    int cases = 0;
    for (const fs::path& folder : CaseFolders()) {
        SCOPED_TRACE(folder.filename().string());
        GoldenCase golden = FindDownload(folder);
        std::string actual =
            import_testing::ImportedRecordText(golden.format, testing_support::ReadBytes(golden.download));
        EXPECT_EQ(actual, testing_support::ReadBytes((folder / "expected.txt").string()));
        ++cases;
    }
    EXPECT_GT(cases, 0);
}

// The records of every case, exported as RIS and as BibTeX and read back by this program's
// own import, are the records exported; only a page range written short comes back in full.
TEST(ImportGolden, EveryCaseReadsBackTheSameFromEachExport) {
    for (const fs::path& folder : CaseFolders()) {
        GoldenCase golden = FindDownload(folder);
        auto records =
            import_testing::ImportIntoNewDatabase(golden.format, testing_support::ReadBytes(golden.download));
        for (const formats::FileFormat& format : formats::FileFormats()) {
            if (!format.writer || !format.reader) continue;
            SCOPED_TRACE(folder.filename().string() + " as " + format.name);
            auto back = import_testing::ImportIntoNewDatabase(
                *format.reader, formats::ExportText(fake::MemoryDatabase("records", records), format.writer));
            ASSERT_EQ(back.size(), records.size());
            for (std::size_t i = 0; i < records.size(); ++i) {
                std::string_view pages = record::FieldText(records[i].Pages);
                std::string_view pagesBack = record::FieldText(back[i].Pages);
                std::size_t dash = pages.find('-');
                // "616-7" comes back as "616-617": the same first page, the last written in full.
                if (pagesBack != pages) {
                    ASSERT_NE(dash, std::string_view::npos) << pages;
                    EXPECT_TRUE(pagesBack.starts_with(pages.substr(0, dash + 1)) &&
                                pagesBack.ends_with(pages.substr(dash + 1)))
                        << pages << " came back as " << pagesBack;
                }
                record::ReferenceRecord expected = records[i];
                record::SetField(expected.Pages, pagesBack);
                EXPECT_EQ(SingleBlanks(record::RecordText(back[i])),
                          SingleBlanks(record::RecordText(expected)))
                    << i;
                // The one blank of a book without editors is what makes it a book.
                EXPECT_EQ(record::FieldText(back[i].Editor), record::FieldText(expected.Editor)) << i;
            }
        }
    }
}

// A download saved under a name that does not tell its format (.txt, .lit) is known by its text.
TEST(FileKinds, EveryGoldenDownloadIsKnownByItsText) {
    for (const fs::path& folder : CaseFolders()) {
        GoldenCase golden = FindDownload(folder);
        const formats::FileFormat* format =
            formats::FormatOfText(testing_support::ReadBytes(golden.download));
        ASSERT_NE(format, nullptr) << folder;
        EXPECT_EQ(format->reader, &golden.format) << folder << ": " << format->verb;
    }
}

TEST(FileKinds, TheExtensionDecidesWhereItTellsAndTheTextWhereItDoesNot) {
    using formats::FileKind;
    testing_support::TempDir dir;
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: no such file
        FileKind kind;
        const char* verb;
    } cases[] = {
        {"refs.rdx", std::nullopt, FileKind::Database, nullptr},
        {"REFS.RDX", "", FileKind::Database, nullptr},
        {"paper.pro", "", FileKind::Project, nullptr},
        {"list.ris", "@article{a, title={T}}\n", FileKind::Download, "ris"},
        {"list.bib", "", FileKind::Download, "bibtex"},
        {"pubmed.nbib", "", FileKind::Download, "nlm"},
        {"saved.txt", "\xEF\xBB\xBFTY  - JOUR\r\nTI  - Light\r\nER  - \r\n", FileKind::Download, "ris"},
        {"saved.lit", "\n\nAN 101.\nAU Smith-J.\n", FileKind::Download, "brs"},
        {"psyc.txt", "TI: A study\nAU: Smith,-J\n", FileKind::Download, "psyclit"},
        {"old.txt", "AU  - Smith J\nTI  - Light\n", FileKind::Download, "nlm"},
        {"refs.txt", "% my list\n@Book (b, title = {B})\n", FileKind::Download, "bibtex"},
        {"letter.txt", "Dear colleague,\nsee you at 10: then.\n", FileKind::Unknown, nullptr},
        {"gone.txt", std::nullopt, FileKind::Unknown, nullptr},
    };
    for (const Case& c : cases) {
        const std::string name = dir.File(c.name);
        if (c.text) testing_support::WriteBytes(name, *c.text);
        const formats::KindOfFile kind = formats::KindOf(name);
        EXPECT_EQ(kind.kind, c.kind) << c.name;
        EXPECT_EQ(kind.format ? std::string(kind.format->verb) : std::string(), c.verb ? c.verb : "")
            << c.name;
    }
}
