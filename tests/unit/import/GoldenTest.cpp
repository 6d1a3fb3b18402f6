#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ImportTesting.h"
#include "core/RecordText.h"

// Each folder of tests/data/import is one case: a download ("download" with the
// extension of its input format, or "outside" with it naming a download of
// tests/data/outside) and the records it must give, written as `refdexor-cli show` prints them.

namespace fs = std::filesystem;
using import::DownloadFormat;

namespace {

struct GoldenCase {
    std::string download;
    DownloadFormat format;
};

GoldenCase FindDownload(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string stem = entry.path().stem().string();
        const import::InputFormat* format = import::FormatForExtension(entry.path().extension().string());
        if (!format) continue;
        if (stem == "download") return {entry.path().string(), format->format};
        if (stem == "outside") {
            std::ifstream in(entry.path());
            std::string relative;
            std::getline(in, relative);
            return {(fs::path(REFDEX_TEST_DATA_DIR) / "outside" / relative).string(), format->format};
        }
    }
    throw std::runtime_error("no download in " + folder.string());
}

}  // namespace

TEST(ImportGolden, EveryCaseGivesItsExpectedRecords) {
    int cases = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(REFDEX_TEST_DATA_DIR) / "import")) {
        if (!entry.is_directory()) continue;
        SCOPED_TRACE(entry.path().filename().string());
        GoldenCase golden = FindDownload(entry.path());
        std::string actual;
        for (const auto& record : import_testing::ImportIntoNewDatabase(
                 golden.format, testing_support::ReadBytes(golden.download)))
            actual += core::RecordText(record);
        EXPECT_EQ(actual, testing_support::ReadBytes((entry.path() / "expected.txt").string()));
        ++cases;
    }
    EXPECT_GT(cases, 0);
}
