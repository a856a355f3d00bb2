/*
 * Tests the seed fill behind the bucket tool by running the fast connected_fill and the plain
 * connected_fill_reference on the same small text pictures and requiring the same result. Cases
 * cover per-channel thresholds, 4-connectivity, RGB and alpha channels, a mirror target written at
 * an offset, the reported boxes, progress callbacks and the seed bound. A randomized test compares
 * the two implementations on many sizes and rules.
 */
#include "operations/connected_fill.hpp"

#include <gtest/gtest.h>

#include <random>

#include "fill_fixture.hpp"

namespace tav {
namespace {

using fill_test::picture;
using fill_test::text;

// Builds a rule that paints opaque red, with per-channel thresholds that are zero unless given.
FillRule red_fill(FillThresholds t = {}) {
    FillRule rule;
    rule.colour = {255, 0, 0, 255};
    rule.thresholds = t;
    return rule;
}

TEST(ConnectedFill, FillsTheRegionTheRuleAllows) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        Point click;
        FillRule rule;
        std::vector<std::string> after;
    };
    // The fill colour equals the '.' swatch, so a click on '.' finds every pixel already filled.
    FillRule same_as_clicked = red_fill();
    same_as_clicked.colour = {100, 100, 100, 255};
    // Worked traces: '+' differs from '.' only in red, 103 against 100, so a threshold of 3 takes
    // it in and 2 does not. (2, 2) touches the '.' pixels only diagonally and stays unfilled. In
    // the spiral, (3, 2) leaves through (2, 3) and the bottom row.
    const Case cases[] = {
        {"thresholds 0: the 4-connected region, not across a diagonal",
         {"..#..", "..#..", "##.##", "..#.."},
         {0, 0},
         red_fill(),
         {"FF#..", "FF#..", "##.##", "..#.."}},
        {"a red threshold of 3 takes in the near colour",
         {".+#", "+.#", "###"},
         {0, 0},
         red_fill({3, 0, 0, 0}),
         {"FF#", "FF#", "###"}},
        {"a red threshold of 2 does not",
         {".+#", "+.#", "###"},
         {0, 0},
         red_fill({2, 0, 0, 0}),
         {"F+#", "+.#", "###"}},
        {"an RGB fill ignores the alpha and keeps it", {".o#", "oo#"}, {0, 0}, red_fill(), {"Ff#", "ff#"}},
        {"thresholds 255 cover everything but pixels already of the fill colour",
         {".#F.", "#.F#", "+oF."},
         {0, 0},
         red_fill({255, 255, 255, 255}),
         {"FFF.", "FFF#", "FfF."}},
        {"a click on the fill colour does nothing", {"..", ".."}, {1, 1}, same_as_clicked, {"..", ".."}},
        {"a click outside does nothing", {"..", ".."}, {2, 0}, red_fill(), {"..", ".."}},
        {"a click left of the layer does nothing", {"..", ".."}, {-1, 1}, red_fill(), {"..", ".."}},
        {"a one-pixel layer", {"."}, {0, 0}, red_fill(), {"F"}},
        {"a spiral reached through one gap",
         {"......", ".####.", ".#..#.", ".#.##.", ".#....", ".#####"},
         {3, 2},
         red_fill(),
         {"FFFFFF", "F####F", "F#FF#F", "F#F##F", "F#FFFF", "F#####"}},
    };
    for (const Case& c : cases) {
        // Each implementation gets its own copy of the same picture, and both must reach the
        // expected text.
        RgbaBuffer fast = picture(c.before), plain = picture(c.before);
        connected_fill(fast, c.click, c.rule);
        connected_fill_reference(plain, c.click, c.rule);
        EXPECT_EQ(text(fast), c.after) << c.name;
        EXPECT_EQ(text(plain), c.after) << c.name;
    }
}

// In alpha mode, pixels are matched by alpha alone and only the alpha is written, here to 0. '+'
// and '#' are opaque like the clicked '.', so they are taken in, while 'o' at alpha 128 blocks.
TEST(ConnectedFill, AlphaModeTestsAndWritesOnlyTheAlpha) {
    FillRule rule = red_fill();
    rule.channel = FillChannel::alpha;
    rule.colour.alpha = 0;
    RgbaBuffer b = picture({"..o", "+#.", "..."});
    connected_fill(b, {0, 0}, rule);
    // Every opaque pixel reached without crossing the half transparent one: '+' and '#' too,
    // whatever their colour; their RGB stays.
    EXPECT_EQ(text(b), (std::vector<std::string>{"zzo",
                                                 "?"
                                                 "?z",
                                                 "zzz"}));
    EXPECT_EQ(b.at(0, 1)[0], 103);
    EXPECT_EQ(b.at(1, 1)[3], 0);
}

TEST(ConnectedFill, MirrorWritesTheTargetAtTheOffsetAndMarksTheTestedCopy) {
    RgbaBuffer tested = picture({"..#", "..#"});
    RgbaBuffer target = picture({"###", "###", "###"});
    // The tested buffer is searched and marked, and each filled pixel is also written into the
    // target shifted by (1, 1), so the 2 x 2 region lands at target columns and rows 1 to 2.
    connected_fill(tested, {0, 0}, red_fill(), {&target, {1, 1}});
    EXPECT_EQ(text(tested), (std::vector<std::string>{"FF#", "FF#"}));
    EXPECT_EQ(text(target), (std::vector<std::string>{"###", "#FF", "#FF"}));
}

TEST(ConnectedFill, ReportsTheFilledBoxAndTheDirtyRectangle) {
    RgbaBuffer b = picture({"####", "#..#", "#.##", "####"});
    const SeedFillResult r = connected_fill(b, {1, 1}, red_fill());
    // Filled pixels (1, 1), (2, 1) and (1, 2) give the exclusive box {1, 1, 3, 3}. The dirty
    // rectangle grows one pixel on each side and is clamped to the 4 x 4 layer, so {0, 0, 1, 1}
    // becomes {0, 0, 2, 2}.
    EXPECT_EQ(r.filled, (Rect{1, 1, 3, 3}));
    EXPECT_EQ(fill_dirty_rect(r.filled, 4, 4), (Rect{0, 0, 4, 4}));
    EXPECT_EQ(fill_dirty_rect({0, 0, 1, 1}, 4, 4), (Rect{0, 0, 2, 2}));
    EXPECT_TRUE(fill_dirty_rect({}, 4, 4).empty());
}

// Few distinct values so that regions form, thresholds around their spacing.
TEST(ConnectedFill, FastFillMatchesThePlainOneOnRandomPixels) {
    // A fixed seed makes a failing round reproducible.
    std::mt19937 random(11);
    for (int round = 0; round < 300; ++round) {
        const int w = 1 + static_cast<int>(random() % 40), h = 1 + static_cast<int>(random() % 40);
        RgbaBuffer b(w, h);
        // Every byte is 0, 1 or 2, so many neighbouring pixels are equal and regions form.
        for (auto& byte : b.bytes) byte = static_cast<std::uint8_t>(random() % 3);
        FillRule rule;
        rule.channel = random() % 4 == 0 ? FillChannel::alpha : FillChannel::rgb;
        rule.colour = {static_cast<int>(random() % 3), static_cast<int>(random() % 3),
                       static_cast<int>(random() % 3), static_cast<int>(random() % 3)};
        rule.thresholds = {static_cast<int>(random() % 3), static_cast<int>(random() % 2),
                           static_cast<int>(random() % 2), static_cast<int>(random() % 2)};
        if (round % 3 == 0) rule.thresholds = {};
        rule.rgb_and_alpha = random() % 2 == 0;
        const Point click{static_cast<int>(random() % w), static_cast<int>(random() % h)};
        RgbaBuffer fast = b, plain = b;
        // On odd rounds both fills mirror into a target two pixels wider at offset (2, -1), which
        // pushes the top row off the target, and the clipping must match too.
        RgbaBuffer fast_target(w + 2, h), plain_target(w + 2, h);
        const FillMirror fast_mirror{round % 2 ? &fast_target : nullptr, {2, -1}};
        const FillMirror plain_mirror{round % 2 ? &plain_target : nullptr, {2, -1}};
        const SeedFillResult f = connected_fill(fast, click, rule, fast_mirror);
        const SeedFillResult p = connected_fill_reference(plain, click, rule, plain_mirror);
        ASSERT_EQ(fast.bytes, plain.bytes) << "round " << round;
        ASSERT_EQ(fast_target.bytes, plain_target.bytes) << "round " << round;
        // The fast fill takes its runs in another order, so its count of seeds differs.
        ASSERT_EQ(f.filled, p.filled) << "round " << round;
        ASSERT_FALSE(f.stopped_at_bound || p.stopped_at_bound) << "round " << round;
    }
}

TEST(ConnectedFill, ProgressComesEvery50SeedsAndEveryRedrawWhenWatched) {
    // A comb: each tooth is reached through its own seed.
    std::vector<std::string> rows{std::string(201, '.')};
    for (int y = 0; y < 3; ++y) {
        std::string row;
        for (int x = 0; x < 201; ++x) row += x % 2 ? '#' : '.';
        rows.push_back(row);
    }
    RgbaBuffer b = picture(rows);
    int busy = 0, redraws = 0;
    // The third field is the watched switch that asks for a redraw after each seed.
    FillProgress progress{[&] { ++busy; }, [&](const Rect&) { ++redraws; }, true};
    const SeedFillResult r = connected_fill(b, {0, 0}, red_fill(), {}, progress);
    EXPECT_GT(r.seeds, 100);
    // Busy is called once per 50 seeds, which with integer division is seeds / 50.
    EXPECT_EQ(busy, r.seeds / 50);
    EXPECT_EQ(redraws, r.seeds);
}

TEST(ConnectedFill, AOneColourLayerOf10000SquareStaysWithinItsBounds) {
    RgbaBuffer b(10000, 10000);
    const SeedFillResult r = connected_fill(b, {5000, 5000}, red_fill());
    EXPECT_FALSE(r.stopped_at_bound);
    EXPECT_EQ(r.filled, (Rect{0, 0, 10000, 10000}));
    // Row by row, a few seeds wait at any time: the queue never grows past its first block.
    EXPECT_LE(r.peak_queue, 16u);
    EXPECT_LE(r.seeds, 2 * 10000 + 1);
    // Checking the red byte of every 9973rd pixel samples the layer without walking all of its
    // bytes.
    for (std::size_t i = 0; i < b.bytes.size(); i += 4 * 9973) EXPECT_EQ(b.bytes[i], 255) << i;
}

TEST(SeedFill, StopsAtTenSeedsPerPixelWhenPixelsNeverStopBeingInside) {
    int fills = 0;
    // Inside always answers true, so filled pixels never drop out and the fill runs until the
    // bound of ten seeds per pixel: 3 * 2 * 10 = 60.
    const SeedFillResult r = seed_fill(
        3, 2, {1, 1}, [](int, int) { return true; }, [&](int, int) { ++fills; });
    EXPECT_TRUE(r.stopped_at_bound);
    EXPECT_EQ(r.seeds, 3 * 2 * 10);
    EXPECT_GT(fills, 0);
}

}  // namespace
}  // namespace tav
