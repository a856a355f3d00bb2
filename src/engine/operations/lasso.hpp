#pragma once
#include <cstdint>
#include <vector>

#include "brush/stroke_switches.hpp"
#include "common/click_mode.hpp"
#include "common/colour.hpp"
#include "common/point.hpp"
#include "common/rect.hpp"
#include "common/rgba_buffer.hpp"
#include "image/bitmap_view.hpp"
#include "image/cdib.hpp"

namespace tav {

enum class LassoKind { paint, copy };

// A mask value that marks a pixel: of the outline or of the enclosed area.
inline constexpr std::uint32_t lasso_marked = 0xffffffffu;
// A mask pixel is inside the area while its top byte is within this of 0.
inline constexpr int lasso_inside_tolerance = 50;

// The three window-sized work images of a lasso, 32-bit pixels, rows top to bottom: the mask,
// the layer's picture as R x 65536 + G x 256 + B, and the spare that holds the moving copy.
struct LassoImages {
    int width = 0, height = 0;
    std::vector<std::uint32_t> mask, picture, spare;
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width + x; }
};

struct LassoState {
    bool active = false;
    LassoKind kind = LassoKind::paint;
    LassoImages images;
    std::vector<Point> path;  // the pointer positions of the outline
    Rect box;                 // the outline pixels' bounding box
    bool closed = false;      // the outline is closed and its area marked
    bool copy_held = false;   // a copy is being dragged and not yet put down
    Point copy_point;         // where the drag started
    Point move_value;         // how far the copy has moved
};

// An outline pixel as the window shows it.
struct OutlinePixel {
    Point at;
    Rgb shown;
};

constexpr std::uint32_t lasso_packed(Rgb c) {
    return static_cast<std::uint32_t>(c.red) << 16 | static_cast<std::uint32_t>(c.green) << 8 |
           static_cast<std::uint32_t>(c.blue);
}
constexpr Rgb lasso_unpacked(std::uint32_t v) {
    return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
            static_cast<int>(v & 0xff)};
}

// The dashed, inverted colour an outline pixel is shown in over the picture colour.
Rgb outline_display_colour(Rgb picture, int x, int y);

// The lasso commands are offered while the window shows its RGB picture as it is (not flipped,
// not cut out) and the drawing mode is BRUSH without the simple line mode.
bool lasso_allowed(const CBitmapView& view, ClickMode mode, const StrokeSwitches& switches);

// Starts a lasso on the window's layer; returns false (nothing started) for an empty layer.
bool start_lasso(LassoState& lasso, LassoKind kind, const RgbaBuffer& layer);

// Appends a pointer position: the first one starts the outline, each further one adds the
// straight line from the previous position. The outline pixels inside the window are marked
// in the mask and, for a lasso paint, take `colour` in the picture; they are returned (appended
// to `shown`) with their display colour.
void add_lasso_point(LassoState& lasso, Point p, Rgb colour, std::vector<OutlinePixel>& shown);

// On release: the closing line from the last position to the first (both end points too), and
// then the enclosed area when the outline is more than one pixel across both ways.
void close_lasso(LassoState& lasso, Rgb colour, std::vector<OutlinePixel>& shown);

// Marks the area inside the outline: a seed fill of the mask from the bounding box's centre.
void enclose_lasso(LassoImages& images, const Rect& box);

// The lasso paint: every marked pixel takes the colour, and the picture goes back into the
// layer's R, G, B (alpha unchanged) where the layer and the window overlap.
void paint_lasso(LassoState& lasso, RgbaBuffer& layer, Rgb colour);

// The picture with the marked region copied at the move value (into the spare image).
const std::vector<std::uint32_t>& compose_lasso_copy(LassoState& lasso);

// Writes the moved copy into the layer's R, G, B and ends the lasso.
void put_down_lasso_copy(LassoState& lasso, RgbaBuffer& layer);

// Ends the lasso and releases the work images.
void end_lasso(LassoState& lasso);

// Writes a work picture into the window picture.
void show_lasso_picture(const LassoImages& images, const std::vector<std::uint32_t>& picture, CDIB& dib);

}  // namespace tav
