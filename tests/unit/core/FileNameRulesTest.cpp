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
        // Return on the question keeps the file.
        for (const fake::ShownMessage& shown : fake.messages.shown)
            EXPECT_EQ(shown.defaultAnswer,
                      shown.buttons == platform::Buttons::YesNo ? std::optional(Answer::No) : std::nullopt)
                << c.what;
    }
}

// The extension belongs to the file's own name: a dot in a folder's name is no extension.
TEST(FileNameRules, TheExtensionIsLookedForInTheFileNameOnly) {
    const struct {
        const char* name;
        const char* extension;
        const char* written;
    } cases[] = {
        {"refs", ".rdx", "refs.rdx"},
        {"refs.txt", ".rdx", "refs.txt"},
        {"/home/j.smith/papers/chapter1", ".pro", "/home/j.smith/papers/chapter1.pro"},
        {"/home/j.smith/papers/chapter1.pro", ".pro", "/home/j.smith/papers/chapter1.pro"},
        {"my.dir/list", ".txt", "my.dir/list.txt"},
        {"my.dir/list.ris", ".txt", "my.dir/list.ris"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::WithDefaultExtension(c.name, c.extension), c.written) << c.name;

    const struct {
        const char* initialText;
        const char* extension;
    } patterns[] = {
        {"*.rdx", ".rdx"},   {"*.pro", ".pro"}, {"/a.b/*.txt", ".txt"},
        {"*.lit;*.txt", ""}, {"", ""},          {"refs.rdx", ""},
        {"*.*", ""},         {"*", ""},
    };
    for (const auto& p : patterns)
        EXPECT_EQ(core::ExtensionOfPattern(p.initialText), p.extension) << p.initialText;
}

// A bare name to open is tried with the dialog's extension before it is "not found".
TEST(FileNameRules, ABareNameToOpenIsTriedWithTheExtension) {
    testing_support::TempDir top;
    const std::filesystem::path dotted = top.Path() / "j.smith";
    std::filesystem::create_directory(dotted);
    auto in = [&dotted](const char* name) { return (dotted / name).string(); };
    testing_support::WriteBytes(in("paper1.pro"), "");
    testing_support::WriteBytes(in("notes"), "as named");
    testing_support::WriteBytes(in("notes.pro"), "");
    const struct {
        const char* typed;
        const char* extension;
        const char* opened;  // nothing: not found
    } cases[] = {
        {"paper1", ".pro", "paper1.pro"}, {"paper1.pro", ".pro", "paper1.pro"},
        {"notes", ".pro", "notes"},       {"paper1", "", nullptr},
        {"paper2", ".pro", nullptr},      {"paper1.txt", ".pro", nullptr},
    };
    for (const auto& c : cases) {
        fake::Port fake;
        const auto verdict =
            core::CheckChosenName(platform::FileMode::Open, in(c.typed), fake.Get().messages, c.extension);
        EXPECT_EQ(verdict, c.opened ? core::ChosenName::Take : core::ChosenName::ChooseAgain) << c.typed;
        if (c.opened) {
            EXPECT_EQ(core::NameToOpen(in(c.typed), c.extension), in(c.opened)) << c.typed;
        }
        EXPECT_EQ(fake.messages.shown.size(), c.opened ? 0u : 1u) << c.typed;
    }
}

// An export never goes over the style file, a database or a project without a Yes.
TEST(ChooseOutputToWrite, WritingOverAFileOfTheProgramIsAskedFirst) {
    testing_support::TempDir dir;
    testing_support::WriteDatabase(dir.File("refs.rdx"), {testing_support::Tagged("A")});
    testing_support::WriteBytes(dir.File("refdexg.sty"), "styles");
    testing_support::WriteBytes(dir.File("old.txt"), "text");
    testing_support::WriteBytes(dir.File("empty.rdx"), "");
    const std::string kOverDatabase =
        dir.File("refs.rdx") +
        " is a database or project of 1 record.\nDo you want to write the export over it?|Save File";
    const std::string kOverStyles = dir.File("refdexg.sty") + " is the style file " +
                                    dir.File("refdexg.sty") +
                                    " itself.\nDo you want to write the export over it?|Save File";
    const struct {
        const char* what;
        std::vector<std::optional<std::string>> typed;
        std::vector<Answer> answers;
        std::optional<std::string> chosen;
        std::vector<std::string> asked;
    } cases[] = {
        {"a text file", {"old.txt"}, {}, "old.txt", {}},
        {"a new name", {"new.txt"}, {}, "new.txt", {}},
        // Nothing is lost by writing over an empty file.
        {"an empty file", {"empty.rdx"}, {}, "empty.rdx", {}},
        {"a database, Yes", {"refs.rdx"}, {Answer::Yes}, "refs.rdx", {kOverDatabase}},
        {"a database, No, another name", {"refs.rdx", "new.txt"}, {Answer::No}, "new.txt", {kOverDatabase}},
        {"a database, No, Cancel", {"refs.rdx", std::nullopt}, {Answer::No}, std::nullopt, {kOverDatabase}},
        {"the style file, No, Cancel",
         {"refdexg.sty", std::nullopt},
         {Answer::No},
         std::nullopt,
         {kOverStyles}},
    };
    for (const auto& c : cases) {
        fake::Port fake;
        platform::Port port = fake.Get();
        for (const auto& name : c.typed) fake.fileNames.Answer(name ? std::optional(dir.File(*name)) : name);
        for (Answer answer : c.answers) fake.messages.Answer(answer);
        auto chosen =
            core::ChooseOutputToWrite(port, "*.txt", ".txt", {{"style file", dir.File("refdexg.sty")}});
        EXPECT_EQ(chosen, c.chosen ? std::optional(dir.File(*c.chosen)) : c.chosen) << c.what;
        EXPECT_EQ(fake.MessageLog(), c.asked) << c.what;
        EXPECT_TRUE(fake.fileNames.answers.empty()) << c.what;
    }
    EXPECT_EQ(testing_support::ReadDatabase(dir.File("refs.rdx")).size(), 1u);
}
