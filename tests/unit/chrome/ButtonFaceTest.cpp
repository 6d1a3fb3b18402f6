#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chrome/ButtonFace.h"

namespace chrome {
namespace {

// The face drawn as text, one character per pixel: K black, W white, D dark grey,
// L light grey, '.' where the picture shows, '?' any other colour.
std::vector<std::string> Draw(const ButtonFace& face, Rect button) {
    std::vector<std::string> rows;
    for (int y = button.top; y < button.bottom; ++y) {
        std::string row;
        for (int x = button.left; x < button.right; ++x) {
            const Rgb* colour = FaceColourAt(face, x, y);
            if (!colour) {
                row += face.picture.Contains(x, y) ? '.' : ' ';
            } else if (*colour == Black) {
                row += 'K';
            } else if (*colour == White) {
                row += 'W';
            } else if (*colour == DarkGrey) {
                row += 'D';
            } else if (*colour == LightGrey) {
                row += 'L';
            } else {
                row += '?';
            }
        }
        rows.push_back(row);
    }
    return rows;
}

struct FaceCase {
    const char* name;
    Rect button;
    FaceState state;
    std::vector<std::string> expected;
};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class ButtonFaceDrawing : public testing::TestWithParam<FaceCase> {};

TEST_P(ButtonFaceDrawing, PaintsFrameEdgesAndPicture) {
    const FaceCase& c = GetParam();
    EXPECT_EQ(Draw(ButtonFaceGeometry(c.button, c.state), c.button), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, ButtonFaceDrawing,
    testing::Values(
        // Narrow: one white line on top and left, a two-pixel shadow right and bottom.
        FaceCase{"NarrowRaised",
                 {0, 0, 10, 9},
                 FaceState::Raised,
                 {"KKKKKKKKKK", "KWWWWWWWWK", "KW......DK", "KW.....DDK", "KW.....DDK", "KW.....DDK",
                  "KW.DDDDDDK", "KWDDDDDDDK", "KKKKKKKKKK"}},
        // Wide (more than 24 pixels): a second white line one pixel further in.
        FaceCase{"WideRaised",
                 {0, 0, 26, 8},
                 FaceState::Raised,
                 {"KKKKKKKKKKKKKKKKKKKKKKKKKK", "KWWWWWWWWWWWWWWWWWWWWWWWWK", "KWWWWWWWWWWWWWWWWWWWWWWWDK",
                  "KWW....................DDK", "KWW....................DDK", "KWWDDDDDDDDDDDDDDDDDDDDDDK",
                  "KWDDDDDDDDDDDDDDDDDDDDDDDK", "KKKKKKKKKKKKKKKKKKKKKKKKKK"}},
        // Pressed: dark grey on top and left, no shadow, two light grey corner pixels,
        // the picture two pixels further right and down.
        FaceCase{"NarrowPressed",
                 {0, 0, 10, 9},
                 FaceState::Pressed,
                 {"KKKKKKKKKK", "KDDDDDDDDK", "KDDDDDDDLK", "KDD......K", "KDD......K", "KDD......K",
                  "KDD......K", "KDL......K", "KKKKKKKKKK"}},
        // Exactly 24 wide is still narrow.
        FaceCase{"TwentyFourWideHasOneWhiteLine",
                 {0, 0, 24, 6},
                 FaceState::Raised,
                 {"KKKKKKKKKKKKKKKKKKKKKKKK", "KWWWWWWWWWWWWWWWWWWWWWWK", "KW....................DK",
                  "KW.DDDDDDDDDDDDDDDDDDDDK", "KWDDDDDDDDDDDDDDDDDDDDDK", "KKKKKKKKKKKKKKKKKKKKKKKK"}}),
    [](const testing::TestParamInfo<FaceCase>& param) { return std::string(param.param.name); });

// The toolbar's top-row button: 27 x 32 pixels at the origin.
TEST(ButtonFace, WorkedExampleRaised) {
    const Rect button{0, 0, 27, 32};
    const ButtonFace face = ButtonFaceGeometry(button, FaceState::Raised);
    EXPECT_EQ(face.picture, (Rect{1, 1, 26, 31}));  // the picture fills (1,1)-(25,30)

    const auto at = [&](int x, int y) {
        const Rgb* c = FaceColourAt(face, x, y);
        return c ? *c : Rgb{1, 2, 3};
    };
    for (int x = 0; x < 27; ++x) {
        EXPECT_EQ(at(x, 0), Black) << x;
        EXPECT_EQ(at(x, 31), Black) << x;
    }
    for (int y = 0; y < 32; ++y) {
        EXPECT_EQ(at(0, y), Black) << y;
        EXPECT_EQ(at(26, y), Black) << y;
    }
    // White along y = 1 from x = 25 to x = 1, down x = 1 (the end point y = 31 is the frame).
    for (int x = 1; x <= 25; ++x) EXPECT_EQ(at(x, 1), White) << x;
    for (int y = 1; y <= 30; ++y) EXPECT_EQ(at(1, y), White) << y;
    // The second white pair one pixel further in.
    for (int x = 2; x <= 23; ++x) EXPECT_EQ(at(x, 2), White) << x;
    for (int y = 2; y <= 29; ++y) EXPECT_EQ(at(2, y), White) << y;
    // Dark grey down x = 25 from y = 2 to y = 30 and back along y = 30, and one pixel in.
    for (int y = 2; y <= 30; ++y) EXPECT_EQ(at(25, y), DarkGrey) << y;
    for (int x = 2; x <= 25; ++x) EXPECT_EQ(at(x, 30), DarkGrey) << x;
    for (int y = 3; y <= 29; ++y) EXPECT_EQ(at(24, y), DarkGrey) << y;
    for (int x = 3; x <= 24; ++x) EXPECT_EQ(at(x, 29), DarkGrey) << x;
    // Inside the edges the picture shows.
    EXPECT_EQ(FaceColourAt(face, 3, 3), nullptr);
    EXPECT_EQ(FaceColourAt(face, 23, 28), nullptr);
}

TEST(ButtonFace, WorkedExamplePressedMovesThePictureTwoPixels) {
    const ButtonFace face = ButtonFaceGeometry({0, 0, 27, 32}, FaceState::Pressed);
    EXPECT_EQ(face.picture, (Rect{3, 3, 26, 31}));  // (3,3)-(25,30)
    // No shadow: the right and bottom inner pixels belong to the picture.
    EXPECT_EQ(FaceColourAt(face, 25, 30), nullptr);
    EXPECT_EQ(FaceColourAt(face, 25, 10), nullptr);
    EXPECT_EQ(*FaceColourAt(face, 25, 2), LightGrey);
    EXPECT_EQ(*FaceColourAt(face, 2, 30), LightGrey);
}

TEST(ButtonFace, IsDrawnRelativeToTheButtonRectangle) {
    for (FaceState state : {FaceState::Raised, FaceState::Pressed}) {
        const ButtonFace atOrigin = ButtonFaceGeometry({0, 0, 51, 27}, state);
        const ButtonFace moved = ButtonFaceGeometry({40, 300, 91, 327}, state);
        EXPECT_EQ(Draw(atOrigin, {0, 0, 51, 27}), Draw(moved, {40, 300, 91, 327}));
        EXPECT_EQ(moved.picture, (Rect{atOrigin.picture.left + 40, atOrigin.picture.top + 300,
                                       atOrigin.picture.right + 40, atOrigin.picture.bottom + 300}));
    }
}

TEST(ButtonFace, TinyButtonsKeepTheirFaceInside) {
    for (int size = 0; size <= 4; ++size) {
        for (FaceState state : {FaceState::Raised, FaceState::Pressed}) {
            const ButtonFace face = ButtonFaceGeometry({5, 5, 5 + size, 5 + size}, state);
            EXPECT_GE(face.picture.Width(), 0) << size;
            EXPECT_GE(face.picture.Height(), 0) << size;
            for (const Fill& fill : face.fills) {
                EXPECT_FALSE(fill.area.Empty()) << size;
                EXPECT_GE(fill.area.left, 5);
                EXPECT_GE(fill.area.top, 5);
                EXPECT_LE(fill.area.right, 5 + size);
                EXPECT_LE(fill.area.bottom, 5 + size);
            }
        }
    }
}

}  // namespace
}  // namespace chrome
