#pragma once
// The face of a toolbar picture button as plain geometry: what to paint, where and in
// which colour, for a button rectangle and its state. The painter only walks the list.

#include <cstdint>
#include <vector>

namespace chrome {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb DarkGrey{128, 128, 128};
inline constexpr Rgb LightGrey{192, 192, 192};

// Left and top are inside, right and bottom just outside, as the platform counts rectangles.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool Empty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

enum class FaceState { Raised, Pressed };

// One solid run of pixels, one pixel wide or high.
struct Fill {
    Rect area;
    Rgb colour;
    friend constexpr bool operator==(const Fill&, const Fill&) = default;
};

struct ButtonFace {
    // Where the picture goes: copied from its top-left corner, unscaled, cut to this area.
    Rect picture;
    // Painted over the picture, in this order: the black frame, then the edges.
    std::vector<Fill> fills;
};

// The face of a button whose rectangle is `button`. There is no focus mark: a focus change
// paints nothing, so the caller simply does not repaint for it.
ButtonFace ButtonFaceGeometry(Rect button, FaceState state);

// The colour a face gives to pixel (x, y), or nothing where the picture shows through.
// The last fill covering the pixel wins, as when painting the list in order.
const Rgb* FaceColourAt(const ButtonFace& face, int x, int y);

}  // namespace chrome
