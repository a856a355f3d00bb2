// The drafter's copies and perspective box on corners, ranges and vanishing points from the
// input: the transform copy (both variants, both directions), the duplicate and rotation copies
// over the pixels around the corners, then box construction steps with the input's pointers.
//
// Bytes: flags, then points of 3 bytes each (x, y as signed 12-bit values, scaled up by the
// flags' top bits so that some land past the +-99999 limit).
#include <array>

#include "drafter/copy_mapping_drafter.hpp"
#include "drafter/vanishing_box.hpp"
#include "fuzz_input.hpp"

namespace {

tav::Point point(tav::fuzz::Input& in, int scale) {
    const int a = in.byte(), b = in.byte(), c = in.byte();
    const int x = ((a | (b & 0x0f) << 8) ^ 0x800) - 0x800;
    const int y = ((c | (b & 0xf0) << 4) ^ 0x800) - 0x800;
    return {x * scale, y * scale};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    fuzz::Input in(data, size);
    const int flags = in.byte();
    const int scale = flags & 0x80 ? 97 : 1;
    static RgbaBuffer picture_pixels = [] {
        RgbaBuffer b(32, 32);
        for (std::size_t i = 0; i < b.bytes.size(); ++i) b.bytes[i] = static_cast<std::uint8_t>(i * 29);
        return b;
    }();
    const CopySourcePicture picture{picture_pixels.bytes.data(), 32, 32, 0, 0};
    std::array<Point, 4> q;
    for (Point& p : q) p = point(in, scale);
    const Point s0 = point(in, 1), s1 = point(in, 1);
    const Point d0 = point(in, 1), d1 = point(in, 1);
    const Rect dest{d0.x, d0.y, d1.x, d1.y};
    const int mx = flags & 1 ? -1 : 1, my = flags & 2 ? -1 : 1;
    const DrafterCopy copies[] = {
        DrafterCopy::transform(picture, s0, s1, q, flags & 4, false, {}, mx, my, {}),
        DrafterCopy::transform(picture, s0, s1, q, flags & 4, true, dest, mx, my, {}),
        DrafterCopy::duplicate(picture, s0, s1, dest, (flags >> 3) % 9, mx, my, {}),
        DrafterCopy::rotation(picture, s0, s1, q[0], q[2], mx, my, {}),
    };
    for (const DrafterCopy& copy : copies)
        for (const Point c : q)
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    Rgba out;
                    if (copy.canvas_pixel(c.x + dx, c.y + dy, out))
                        FUZZ_CHECK(out.r >= 0 && out.r <= 255 && out.a >= 0 && out.a <= 255);
                }

    static DraftState state;
    state.drafter.vanishing_point = {point(in, scale), point(in, scale), point(in, scale)};
    state.drafter.parallel_flag = {(flags & 8) != 0, (flags & 16) != 0, (flags & 32) != 0};
    state.perspective.keep_perspective = flags & 64;
    state.perspective.keep_horizon = (flags & 0x44) == 0x04;
    state.perspective.level_horizon = flags & 2;
    state.perspective.upright_square = flags & 1;
    state.drafter.perspective_state = 0;
    while (!in.rest().empty()) {
        const int action = in.byte();
        if (action % 16 == 0)
            take_back_perspective_point(state);
        else
            perspective_step(state, point(in, scale), action & 1);
        FUZZ_CHECK(state.drafter.perspective_state >= 0 && state.drafter.perspective_state <= 6);
    }
    return 0;
}
