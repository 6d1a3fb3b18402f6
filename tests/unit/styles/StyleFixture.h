#pragma once
// Styles, style files and a fixture with a style file in the current directory.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FakePort.h"
#include "TestFiles.h"
#include "core/EditingState.h"
#include "styles/StyleRecord.h"
#include "styles/StyleState.h"

namespace style_testing {

// The values of a new style unless given.
struct StyleFields {
    std::string name{};
    int first = 1;
    int middle = 1;
    int last = 1;
    int etAlAfter = 3;
    int etAlIfMoreThan = 3;
    std::string etAlText = "et. al.";
    int journal = 1;
    int year = 1;
    int pages = 2;
    std::string descriptor = "A.T J Y;V:P";
    std::string book{};
    std::string inText = "Ae,Y";
};
styles::StyleRecord MakeStyle(const StyleFields& fields);

void WriteStyleFile(const std::string& fileName, const std::vector<styles::StyleRecord>& styles);
std::vector<styles::StyleRecord> ReadStyleFile(const std::string& fileName);
std::vector<std::string> StyleNames(const std::vector<platform::StyleBoxEntry>& entries);
// The refusals and notices of the styles are plain: OK alone and no icon.
void ExpectPlainNotices(const fake::Messages& messages);

// The record of the worked examples: three authors in a journal.
record::ReferenceRecord JournalExample();

// The CSL style `id` of the test data's styles (or of `userFolder`) chosen in the box, as
// the user chooses it.
void ChooseCslStyle(styles::StyleState& state, const std::filesystem::path& userFolder,
                    const std::string& id);

struct StyleFixture : ::testing::Test {
    testing_support::TempDir dir{true};
    fake::Port fake;
    platform::Port port = fake.Get();
    styles::StyleState state;
    core::EditingState editing;

    // Writes refdexg.sty, opens it as at start-up and chooses style `chosen`.
    void UseStyles(const std::vector<styles::StyleRecord>& styles, int chosen = 0);
    // The CSL style `id` of the test data's styles chosen in the box, as the user chooses it.
    void UseCslStyle(const std::string& id);
    // An open database whose record 0 is shown in the main window.
    void ShowStored(const record::ReferenceRecord& record);
};

}  // namespace style_testing
