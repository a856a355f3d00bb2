#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "brush/copy_source.hpp"
#include "layers/pixel_access.hpp"

namespace tav {

struct BrushState;
struct StrokeContext;

// The select layer seen from the image points of a painting window: image point (x, y) of the
// destination copies layer point (x + dx, y + dy). Points past an edge read the edge.
struct CopyReader {
    const std::uint8_t* pixels = nullptr;  // null: there is no select layer, nothing is copied
    int width = 0, height = 0;
    int dx = 0, dy = 0;

    CopyReader() = default;
    CopyReader(const RgbaBuffer& layer, int shift_x, int shift_y)
        : pixels(layer.empty() ? nullptr : layer.bytes.data()),
          width(layer.width),
          height(layer.height),
          dx(shift_x),
          dy(shift_y) {}

    bool valid() const { return pixels != nullptr; }
    Rgba read(int x, int y) const {
        const std::size_t row = static_cast<std::size_t>(std::clamp(y + dy, 0, height - 1)) * width;
        const std::uint8_t* p = pixels + 4 * (row + std::clamp(x + dx, 0, width - 1));
        return {p[0], p[1], p[2], p[3]};
    }
};

// The plain offset copy for the window of a stroke call: the select layer shifted by the copy
// source's move value. Drafter copies that map the source otherwise join here.
CopyReader copy_reader(const StrokeContext& ctx);

// The 100 x 100 RGBA copy buffer the copy preview shows and the random panel can take as a stamp.
// It starts as the copy brushes' test picture of the data folder.
inline constexpr int copy_buffer_side = 100;
std::vector<std::uint8_t>& copy_buffer(BrushState& app);

// Fills the copy buffer with the select layer around composite point p: x and y from 50 before to
// 49 after it. Without a select layer the buffer keeps what it holds.
void capture_copy_buffer(BrushState& app, Point p);

}  // namespace tav
