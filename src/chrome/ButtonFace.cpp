#include "chrome/ButtonFace.h"

#include <algorithm>
#include <vector>

namespace chrome {
namespace {

struct Point {
    int x;
    int y;
};

// A one-pixel line from `from` to `to`, both axis-aligned, leaving out the end point as the
// platform's line drawing does.
void AddLine(std::vector<Fill>& fills, Point from, Point to, Rgb colour) {
    Rect area;
    if (from.y == to.y) {
        if (from.x == to.x) return;
        area = from.x < to.x ? Rect{from.x, from.y, to.x, from.y + 1}
                             : Rect{to.x + 1, from.y, from.x + 1, from.y + 1};
    } else {
        area = from.y < to.y ? Rect{from.x, from.y, from.x + 1, to.y}
                             : Rect{from.x, to.y + 1, from.x + 1, from.y + 1};
    }
    if (!area.Empty()) fills.push_back({area, colour});
}

// Three points, two segments: the end point of the first is drawn by the second.
void AddPolyline(std::vector<Fill>& fills, Point a, Point b, Point c, Rgb colour) {
    AddLine(fills, a, b, colour);
    AddLine(fills, b, c, colour);
}

void AddPixel(std::vector<Fill>& fills, Point at, Rgb colour) {
    fills.push_back({{at.x, at.y, at.x + 1, at.y + 1}, colour});
}

// The outline of a rectangle with a one-pixel pen and no brush: it lies just inside.
void AddFrame(std::vector<Fill>& fills, Rect r, Rgb colour) {
    if (r.Empty()) return;
    fills.push_back({{r.left, r.top, r.right, r.top + 1}, colour});
    fills.push_back({{r.left, r.bottom - 1, r.right, r.bottom}, colour});
    fills.push_back({{r.left, r.top, r.left + 1, r.bottom}, colour});
    fills.push_back({{r.right - 1, r.top, r.right, r.bottom}, colour});
}

// A button too small for its edges keeps them inside its own rectangle.
void ClipTo(std::vector<Fill>& fills, Rect b) {
    for (Fill& f : fills) {
        f.area = {std::max(f.area.left, b.left), std::max(f.area.top, b.top), std::min(f.area.right, b.right),
                  std::min(f.area.bottom, b.bottom)};
    }
    std::erase_if(fills, [](const Fill& f) { return f.area.Empty(); });
}

Rect PictureArea(Rect b, int inset, int shrink) {
    const int width = std::max(0, b.Width() - shrink);
    const int height = std::max(0, b.Height() - shrink);
    return {b.left + inset, b.top + inset, b.left + inset + width, b.top + inset + height};
}

// Only wide buttons get the second white line; a narrow face would look too heavy.
constexpr int DoubleHighlightAbove = 24;

}  // namespace

ButtonFace ButtonFaceGeometry(Rect b, FaceState state) {
    ButtonFace face;
    const int L = b.left, T = b.top, R = b.right, B = b.bottom;
    auto& fills = face.fills;
    if (state == FaceState::Raised) {
        face.picture = PictureArea(b, 1, 2);
        AddFrame(fills, b, Black);
        AddPolyline(fills, {R - 2, T + 1}, {L + 1, T + 1}, {L + 1, B - 1}, White);
        if (b.Width() > DoubleHighlightAbove)
            AddPolyline(fills, {R - 3, T + 2}, {L + 2, T + 2}, {L + 2, B - 2}, White);
        AddPolyline(fills, {R - 2, T + 2}, {R - 2, B - 2}, {L + 1, B - 2}, DarkGrey);
        AddPolyline(fills, {R - 3, T + 3}, {R - 3, B - 3}, {L + 2, B - 3}, DarkGrey);
    } else {
        // The picture moves two pixels right and down, as if pushed into the panel.
        face.picture = PictureArea(b, 3, 4);
        AddFrame(fills, b, Black);
        AddPolyline(fills, {R - 2, T + 1}, {L + 1, T + 1}, {L + 1, B - 1}, DarkGrey);
        AddPolyline(fills, {R - 3, T + 2}, {L + 2, T + 2}, {L + 2, B - 2}, DarkGrey);
        AddPixel(fills, {R - 2, T + 2}, LightGrey);
        AddPixel(fills, {L + 2, B - 2}, LightGrey);
    }
    ClipTo(fills, b);
    return face;
}

const Rgb* FaceColourAt(const ButtonFace& face, int x, int y) {
    const auto hit = std::find_if(face.fills.rbegin(), face.fills.rend(),
                                  [&](const Fill& f) { return f.area.Contains(x, y); });
    return hit == face.fills.rend() ? nullptr : &hit->colour;
}

}  // namespace chrome
