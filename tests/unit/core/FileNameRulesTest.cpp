#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FakePort.h"
#include "TestFiles.h"
#include "core/FileNameRules.h"

using platform::Answer;

TEST(ChooseFileToWrite, AnAddedExtensionThatNamesAnExistingFileIsConfirmed) {
    const std::string kQuestion = "refs.rdx already exists.\nDo you want to replace it?|Save File";
    struct Case {
        const char* what;
        std::vector<std::optional<std::string>> typed;  // the names given to the dialog, in turn
        std::vector<Answer> answers;
        std::optional<std::string> chosen;
        int questions;
    } cases[] = {
        {"Yes replaces", {"refs"}, {Answer::Yes}, "refs.rdx", 1},
        {"No asks for another name", {"refs", "other"}, {Answer::No}, "other.rdx", 1},
        {"No then Cancel writes nothing", {"refs", std::nullopt}, {Answer::No}, std::nullopt, 1},
        {"a new file needs no question", {"fresh"}, {}, "fresh.rdx", 0},
        // The dialog itself asked about a name typed whole.
        {"the dialog asked already", {"refs.rdx"}, {}, "refs.rdx", 0},
    };
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        testing_support::WriteBytes(dir.File("refs.rdx"), "kept");
        fake::Port fake;
        platform::Port port = fake.Get();
        for (const auto& name : c.typed) fake.fileNames.Answer(name ? std::optional(dir.File(*name)) : name);
        for (Answer answer : c.answers) fake.messages.Answer(answer);

        auto chosen = core::ChooseFileToWrite(port, "*.rdx");
        EXPECT_EQ(chosen, c.chosen ? std::optional(dir.File(*c.chosen)) : c.chosen) << c.what;
        EXPECT_EQ(fake.MessageLog(),
                  std::vector<std::string>(static_cast<std::size_t>(c.questions), kQuestion))
            << c.what;
        if (c.questions > 0) {
            EXPECT_EQ(fake.messages.shown[0].buttons, platform::Buttons::YesNo);
            EXPECT_EQ(fake.messages.shown[0].icon, platform::Icon::Exclamation);
        }
        for (const auto& request : fake.fileNames.requests) {
            EXPECT_EQ(request.mode, platform::FileMode::Save) << c.what;
            EXPECT_EQ(request.initialText, "*.rdx") << c.what;
        }
        EXPECT_TRUE(fake.fileNames.answers.empty()) << c.what;
    }
}

// The checks the name from either chooser goes through before the program takes it.
TEST(CheckChosenName, OpenWantsAFileAndSaveAsksBeforeReplacingOne) {
    using platform::FileMode;
    using Verdict = core::ChosenName;
    const std::string kReplace = "refs.rdx already exists.\nDo you want to replace it?|Save File";
    const std::string kMissing = "gone.lit\nFile not found.\nCheck the file name and try again.|Open File";
    const std::string kFolder = "sub is a folder.\nChoose the name of a file.|Save File";
    struct Case {
        const char* what;
        FileMode mode;
        const char* name;  // in the folder holding refs.rdx and the folder sub
        std::optional<Answer> answer;
        Verdict verdict;
        std::vector<std::string> shown;
    } cases[] = {
        {"open an existing file", FileMode::Open, "refs.rdx", {}, Verdict::Take, {}},
        {"open a missing file", FileMode::Open, "gone.lit", {}, Verdict::ChooseAgain, {kMissing}},
        {"open a folder",
         FileMode::Open,
         "sub",
         {},
         Verdict::ChooseAgain,
         {"sub\nFile not found.\nCheck the file name and try again.|Open File"}},
        {"open a pattern", FileMode::Open, "*.txt", {}, Verdict::Pattern, {}},
        {"save a new name", FileMode::Save, "fresh.rdx", {}, Verdict::Take, {}},
        {"save over a file, Yes", FileMode::Save, "refs.rdx", Answer::Yes, Verdict::Take, {kReplace}},
        {"save over a file, No", FileMode::Save, "refs.rdx", Answer::No, Verdict::ChooseAgain, {kReplace}},
        {"save onto a folder", FileMode::Save, "sub", {}, Verdict::ChooseAgain, {kFolder}},
        {"save a pattern", FileMode::Save, "refs?.rdx", {}, Verdict::Pattern, {}},
        {"nothing chosen", FileMode::Save, "", {}, Verdict::ChooseAgain, {}},
    };
    testing_support::TempDir dir;
    testing_support::WriteBytes(dir.File("refs.rdx"), "kept");
    std::filesystem::create_directory(dir.File("sub"));
    for (const Case& c : cases) {
        fake::Port fake;
        if (c.answer) fake.messages.Answer(*c.answer);
        const std::string name = *c.name ? dir.File(c.name) : "";
        EXPECT_EQ(core::CheckChosenName(c.mode, name, fake.Get().messages), c.verdict) << c.what;
        EXPECT_EQ(fake.MessageLog(), c.shown) << c.what;
    }
}
