#include "operations/layer_turn.hpp"

#include <algorithm>
#include <cstdint>

#include "operations/pixel_words.hpp"

namespace tav {
namespace {

bool usable(const RgbaBuffer& pixels) {
    return pixels.width > 0 && pixels.height > 0 &&
           pixels.bytes.size() == static_cast<std::size_t>(pixels.width) * pixels.height * 4;
}

// Square tiles small enough that a tile's source rows and destination rows stay in the first
// level cache together (2 x 32 x 32 x 4 bytes).
constexpr int tile = 32;

}  // namespace

RgbaBuffer turned_quarter_reference(const RgbaBuffer& pixels, QuarterTurn turn) {
    if (!usable(pixels)) return {};
    const int w = pixels.width, h = pixels.height;
    RgbaBuffer out(h, w);
    std::uint8_t* next = out.bytes.data();
    for (int j = 0; j < w; ++j)
        for (int k = 0; k < h; ++k, next += 4) {
            const std::uint8_t* from =
                turn == QuarterTurn::left ? pixels.at(w - j - 1, k) : pixels.at(j, h - k - 1);
            std::copy(from, from + 4, next);
        }
    return out;
}

RgbaBuffer turned_quarter(const RgbaBuffer& pixels, QuarterTurn turn) {
    RgbaBuffer out;
    turn_quarter_into(pixels, out, turn);
    return out;
}

void turn_quarter_into(const RgbaBuffer& pixels, RgbaBuffer& out, QuarterTurn turn) {
    if (!usable(pixels)) {
        out = {};
        return;
    }
    const int w = pixels.width, h = pixels.height;
    if (out.width != h || out.height != w || out.bytes.size() != pixels.bytes.size()) out = RgbaBuffer(h, w);
    const std::size_t in_stride = static_cast<std::size_t>(w) * 4;
    // New pixel (k, j) is old (j, h - 1 - k) turning right and old (w - 1 - j, k) turning left:
    // per new row j the old pixels run along an old column, down for a left turn, up for a right.
    const std::ptrdiff_t step = turn == QuarterTurn::left ? static_cast<std::ptrdiff_t>(in_stride)
                                                          : -static_cast<std::ptrdiff_t>(in_stride);
    for (int j0 = 0; j0 < w; j0 += tile) {
        const int j1 = std::min(j0 + tile, w);
        for (int k0 = 0; k0 < h; k0 += tile) {
            const int k1 = std::min(k0 + tile, h);
            for (int j = j0; j < j1; ++j) {
                const std::uint8_t* from =
                    turn == QuarterTurn::left ? pixels.at(w - 1 - j, k0) : pixels.at(j, h - 1 - k0);
                std::uint8_t* to = out.at(k0, j);
                for (int k = k0; k < k1; ++k, from += step, to += 4) store_pixel(to, load_pixel(from));
            }
        }
    }
}

void turn_quarter(RgbaBuffer& pixels, QuarterTurn turn) {
    RgbaBuffer turned = turned_quarter(pixels, turn);
    if (!turned.empty()) pixels = std::move(turned);
}

}  // namespace tav
