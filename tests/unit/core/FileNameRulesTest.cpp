#include <gtest/gtest.h>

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
