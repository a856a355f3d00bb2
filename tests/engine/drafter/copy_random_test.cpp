#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "common/rgba_buffer.hpp"
#include "drafter/copy_mapping_drafter.hpp"
#include "drafter/vanishing_box.hpp"

namespace tav {
namespace {

// Coordinates as users and damaged state give them: mostly near the picture, sometimes on one
// line, repeated, or far beyond the vanishing-point limit.
class Coordinates {
public:
    explicit Coordinates(std::uint32_t seed) : random_(seed) {}
    int next() {
        switch (pick(8)) {
            case 0:
                return pick(400001) - 200000;
            case 1:
                return pick(3) * 99999 - 99999;
            default:
                return pick(80) - 20;
        }
    }
    Point point() { return {next(), next()}; }
    int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

private:
    std::mt19937 random_;
};

bool channels_in_range(const Rgba& c) {
    return c.r >= 0 && c.r <= 255 && c.g >= 0 && c.g <= 255 && c.b >= 0 && c.b <= 255 && c.a >= 0 &&
           c.a <= 255;
}

// Random quadrilaterals, ranges and points through every copy: each pixel either has a colour of
// the picture or none; nothing reads past the picture (the sanitizer build checks the reads).
TEST(CopyRandom, MillionMappingsStayInsideThePicture) {
    RgbaBuffer b(24, 24);
    for (std::size_t i = 0; i < b.bytes.size(); ++i) b.bytes[i] = static_cast<std::uint8_t>(i * 37);
    const CopySourcePicture picture{b.bytes.data(), b.width, b.height, 3, -2};
    Coordinates r(20240611);
    int painted = 0;
    for (int n = 0; n < 20000; ++n) {
        std::array<Point, 4> q;
        for (Point& p : q) p = r.pick(6) == 0 ? q[0] : r.point();
        const Point s0 = r.point(), s1 = r.point();
        const Rect dest{r.next(), r.next(), r.next(), r.next()};
        const int mirror_x = r.pick(2) ? 1 : -1, mirror_y = r.pick(2) ? 1 : -1;
        const DrafterCopy copies[] = {
            DrafterCopy::transform(picture, s0, s1, q, r.pick(2) == 0, false, {}, mirror_x, mirror_y, {}),
            DrafterCopy::transform(picture, s0, s1, q, r.pick(2) == 0, true, dest, mirror_x, mirror_y, {}),
            DrafterCopy::duplicate(picture, s0, s1, dest, r.pick(9), mirror_x, mirror_y, {}),
            DrafterCopy::rotation(picture, s0, s1, q[0], q[1], mirror_x, mirror_y, {}),
        };
        for (const DrafterCopy& copy : copies)
            for (int k = 0; k < 12; ++k) {
                // Points near the corners and anywhere.
                const Point base = k < 8 ? q[k % 4] : r.point();
                Rgba c;
                if (copy.canvas_pixel(base.x + r.pick(9) - 4, base.y + r.pick(9) - 4, c)) {
                    ASSERT_TRUE(channels_in_range(c));
                    ++painted;
                }
            }
    }
    EXPECT_GT(painted, 0);
}

// Random pointers, clicks, take-backs and options through the box construction: the state stays
// within 0..6 and every corner and point within the pixel limit.
TEST(PerspectiveRandom, ConstructionStaysInItsLimits) {
    Coordinates r(77);
    DraftState state;
    for (int n = 0; n < 200000; ++n) {
        PerspectiveState& p = state.perspective;
        DrafterState& d = state.drafter;
        if (r.pick(50) == 0) {
            p.keep_perspective = r.pick(3) == 0;
            p.keep_horizon = r.pick(3) == 0;
            p.level_horizon = r.pick(2) == 0;
            p.upright_square = r.pick(2) == 0;
            for (bool& f : d.parallel_flag) f = r.pick(4) == 0;
        }
        if (r.pick(40) == 0)
            take_back_perspective_point(state);
        else if (r.pick(400) == 0)
            build_default_box(state, 1 + r.pick(3000), 1 + r.pick(3000));
        else
            perspective_step(state, r.point(), r.pick(4) == 0);
        ASSERT_GE(d.perspective_state, 0);
        ASSERT_LE(d.perspective_state, 6);
        for (const auto* corners : {&p.bottom, &p.top})
            for (const Point c : *corners) ASSERT_TRUE(std::abs(c.x) <= 1000000 && std::abs(c.y) <= 1000000);
        for (const Point v : d.vanishing_point)
            ASSERT_TRUE(std::abs(v.x) <= 1000000 && std::abs(v.y) <= 1000000);
        for (const int a : d.parallel_angle) ASSERT_TRUE(a >= 0 && a < 360);
    }
}

}  // namespace
}  // namespace tav
