/*
 * Builds the panel's colour square from four corner colours, turns it into an opaque image and
 * picks colours from it, and maps the eight colour boxes to palette words. build_colour_square
 * must run again after a corner changes, because colour_square_pick reads only the stored square.
 * Every box read and write goes through box_slot.
 */
#include "brush/panel_colour.hpp"

namespace tav {

namespace {

constexpr int steps = ColourSquare::side;

// One channel stepped from a toward b: a + (b - a) * i / 64 kept as 8.8 fixed point. The running
// value never goes below 0, so the shift is a plain floor.
struct FixedRamp {
    int value, step;
    // Shifting before dividing keeps the fraction. From 0 to 255 the step is 65280 / 64 = 1020, so
    // the values run 0, 3, 7, ... and the 64th is 64260 >> 8 = 251.
    FixedRamp(int a, int b) : value(a << 8), step(((b - a) << 8) / steps) {}
    int next() {
        // The value before the step is returned, so the first call gives a exactly.
        const int current = value >> 8;
        value += step;
        return current;
    }
};

std::array<Rgb, steps> ramp(Rgb a, Rgb b) {
    FixedRamp red(a.red, b.red), green(a.green, b.green), blue(a.blue, b.blue);
    std::array<Rgb, steps> out{};
    for (Rgb& c : out) c = {red.next(), green.next(), blue.next()};
    return out;
}

// The corners sit left and right of the square, and the memory boxes fill the rows between them,
// 18 rows apart, so no two boxes overlap.
constexpr PanelPoint box_positions[colour_box_count] = {
    {10, 6},  {104, 6}, {10, 60},  {104, 60},  // corners
    {10, 24}, {10, 42}, {104, 24}, {104, 42},  // memory boxes
};

// Palette or const Palette: the same slot either way.
template <class P>
auto box_slot(P& p, int box) -> decltype(&p.corner_colour[0]) {
    if (box >= 0 && box < 4) return &p.corner_colour[box];
    // Boxes 4 and 5 are the two memory colours, and 6 and 7 are the pen and crayon presets'
    // colours. Any other number gives null.
    switch (box) {
        case 4:
            return &p.memory_box[0];
        case 5:
            return &p.memory_box[1];
        case 6:
            return &p.pen_preset.colour;
        case 7:
            return &p.crayon_preset.colour;
        default:
            return nullptr;
    }
}

}  // namespace

ColourSquare build_colour_square(const std::array<std::uint32_t, 4>& corners) {
    // The left edge runs from top-left to bottom-left and the right edge from top-right to
    // bottom-right; each row then blends between the two edges.
    const auto left = ramp(unpack_colour(corners[0]), unpack_colour(corners[2]));
    const auto right = ramp(unpack_colour(corners[1]), unpack_colour(corners[3]));
    ColourSquare square;
    for (int y = 0; y < steps; ++y) {
        const auto row = ramp(left[y], right[y]);
        for (int x = 0; x < steps; ++x) square.pixels[y * steps + x] = pack_colour(row[x]);
    }
    return square;
}

RgbaBuffer colour_square_face(const ColourSquare& square) {
    RgbaBuffer out(ColourSquare::side, ColourSquare::side);
    for (int y = 0; y < ColourSquare::side; ++y)
        for (int x = 0; x < ColourSquare::side; ++x) {
            const Rgb c = unpack_colour(square.at(x, y));
            std::uint8_t* o = out.at(x, y);
            o[0] = static_cast<std::uint8_t>(c.red);
            o[1] = static_cast<std::uint8_t>(c.green);
            o[2] = static_cast<std::uint8_t>(c.blue);
            o[3] = 255;
        }
    return out;
}

std::optional<Rgb> colour_square_pick(const ColourSquare& square, int x, int y) {
    const int sx = x - ColourSquare::left, sy = y - ColourSquare::top;
    // The square covers panel x 30..93 and y 6..69.
    if (sx < 0 || sy < 0 || sx >= steps || sy >= steps) return std::nullopt;
    return unpack_colour(square.at(sx, sy));
}

PanelPoint colour_box_position(int box) {
    return box >= 0 && box < colour_box_count ? box_positions[box] : PanelPoint{};
}

std::optional<int> colour_box_at(int x, int y) {
    for (int box = 0; box < colour_box_count; ++box) {
        const PanelPoint p = box_positions[box];
        if (x >= p.x && x < p.x + colour_box_side && y >= p.y && y < p.y + colour_box_side) return box;
    }
    return std::nullopt;
}

std::uint32_t colour_box_value(const Palette& palette, int box) {
    const std::uint32_t* slot = box_slot(palette, box);
    // A box number out of range reads as 0.
    return slot ? *slot : 0;
}

bool is_corner_box(int box) {
    return box >= 0 && box < 4;
}

void store_colour_box(Palette& palette, const BrushSettings& brush, int box) {
    // An invalid box number changes nothing.
    if (std::uint32_t* slot = box_slot(palette, box)) *slot = pack_colour(brush.current_colour());
}

void take_colour_box(const Palette& palette, BrushSettings& brush, int box) {
    // Checked first, so an invalid box leaves the current colour as it was instead of loading
    // colour_box_value's 0.
    if (box < 0 || box >= colour_box_count) return;
    brush.set_current_colour(unpack_colour(colour_box_value(palette, box)));
}

}  // namespace tav
