#include <gtest/gtest.h>

#include "chrome/Colours.h"

namespace chrome {
namespace {

TEST(Colours, EditBoxesAreWhiteWithDarkBlueTextEverywhere) {
    for (auto colours : {TexturedDialogColours(ControlKind::Edit), MainWindowColours(ControlKind::Edit)}) {
        ASSERT_TRUE(colours);
        EXPECT_EQ(colours->background, Background::EditWhite);
        EXPECT_EQ(colours->text, (Rgb{0, 0, 75}));
    }
}

TEST(Colours, TexturedDialogsShowTheTextureBehindBlackLabelsAndButtons) {
    for (ControlKind kind : {ControlKind::Dialog, ControlKind::Static, ControlKind::Button}) {
        const auto colours = TexturedDialogColours(kind);
        ASSERT_TRUE(colours);
        EXPECT_EQ(colours->background, Background::Texture);
        EXPECT_TRUE(colours->transparent);
        EXPECT_EQ(colours->text, Black);
    }
}

TEST(Colours, MainWindowLabelsHaveSolidGreyBehindThem) {
    for (ControlKind kind : {ControlKind::Dialog, ControlKind::Static, ControlKind::Button}) {
        const auto colours = MainWindowColours(kind);
        ASSERT_TRUE(colours);
        EXPECT_EQ(colours->background, Background::Grey);
        EXPECT_FALSE(colours->transparent);
        EXPECT_EQ(colours->text, Black);
    }
    EXPECT_EQ(MainWindowGrey, (Rgb{128, 128, 128}));
}

TEST(Colours, ListsAndOtherControlsKeepThePlatformColours) {
    for (ControlKind kind : {ControlKind::ListBox, ControlKind::ScrollBar, ControlKind::MessageBox}) {
        EXPECT_FALSE(TexturedDialogColours(kind));
        EXPECT_FALSE(MainWindowColours(kind));
    }
}

}  // namespace
}  // namespace chrome
