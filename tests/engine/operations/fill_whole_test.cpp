/*
 * Tests filling a whole layer and filling every pixel of the clicked colour. fill_whole writes
 * each pixel's channels as the rule and the options choose, and calls a busy callback while it
 * works. fill_same_colour matches each source pixel against the clicked one, writes the matches
 * into a target at an offset and returns the changed rectangle. auto_mask_colour gives a colour
 * that differs from its reference.
 */
#include "operations/fill_whole.hpp"

#include <gtest/gtest.h>

#include <array>

#include "fill_fixture.hpp"
#include "operations/fill_same_colour.hpp"

namespace tav {
namespace {

using fill_test::picture;
using fill_test::text;

TEST(FillWhole, WritesTheChannelsTheOptionsChoose) {
    struct Case {
        const char* name;
        FillChannel channel;
        bool rgb_and_alpha, keep_rgb;
        std::array<int, 4> half_transparent_after;  // was 100, 100, 100, 128
    };
    // The fill colour is 255, 0, 0, 7. RGB mode keeps the alpha of 128, rgb_and_alpha also writes
    // 7, keep_rgb leaves only the alpha written, and alpha mode writes only the alpha.
    const Case cases[] = {
        {"RGB keeps the alpha", FillChannel::rgb, false, false, {255, 0, 0, 128}},
        {"RGB and alpha", FillChannel::rgb, true, false, {255, 0, 0, 7}},
        {"the auto mask keeps the RGB", FillChannel::rgb, true, true, {100, 100, 100, 7}},
        {"alpha mode writes only the alpha", FillChannel::alpha, false, false, {100, 100, 100, 7}},
    };
    for (const Case& c : cases) {
        RgbaBuffer b = picture({".o", "#+"});
        FillRule rule;
        rule.channel = c.channel;
        rule.colour = {255, 0, 0, 7};
        rule.rgb_and_alpha = c.rgb_and_alpha;
        WholeFillOptions options;
        options.keep_rgb = c.keep_rgb;
        fill_whole(b, rule, options);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                const RgbaBuffer before = picture({".o", "#+"});
                for (int k = 0; k < 4; ++k) {
                    // Every pixel changes alike: the channel is written or kept.
                    const bool written = b.at(1, 0)[k] != before.at(1, 0)[k];
                    EXPECT_EQ(b.at(x, y)[k], written ? b.at(1, 0)[k] : before.at(x, y)[k]) << c.name;
                }
            }
        for (int k = 0; k < 4; ++k) EXPECT_EQ(b.at(1, 0)[k], c.half_transparent_after[k]) << c.name << k;
    }
}

TEST(FillWhole, RefreshesTheBusyCursorEvery40000Pixels) {
    RgbaBuffer b(300, 300);
    int busy = 0;
    WholeFillOptions options;
    options.busy = [&] { ++busy; };
    fill_whole(b, FillRule{}, options);
    // 300 * 300 = 90000 pixels give 2 calls with integer division.
    EXPECT_EQ(busy, 300 * 300 / 40000);
}

TEST(FillSameColour, FillsEveryMatchingPixelWhereverItIs) {
    struct Case {
        const char* name;
        FillThresholds thresholds;
        FillChannel channel;
        std::vector<std::string> after;
    };
    // The click is on '.' at (0, 0). 'o' has the same RGB and becomes 'f' with its alpha kept, and
    // '+' joins only when the red threshold reaches 3. The matches need not touch the click.
    const Case cases[] = {
        {"thresholds 0, also apart from the click", {}, FillChannel::rgb, {"F#F", "#f+"}},
        {"red within 3", {3, 0, 0, 0}, FillChannel::rgb, {"F#F", "#fF"}},
        {"thresholds 255 cover the layer", {255, 255, 255, 255}, FillChannel::rgb, {"FFF", "FfF"}},
    };
    for (const Case& c : cases) {
        RgbaBuffer b = picture({".#.", "#o+"});
        FillRule rule;
        rule.channel = c.channel;
        rule.colour = {255, 0, 0, 255};
        rule.thresholds = c.thresholds;
        const Rect r = fill_same_colour(b, b, {}, {0, 0}, rule);
        EXPECT_EQ(text(b), c.after) << c.name;
        // Matches lie in opposite corners, so the returned box covers the whole 3 x 2 layer.
        EXPECT_EQ(r, (Rect{0, 0, 3, 2})) << c.name;
    }
}

TEST(FillSameColour, WritesTheTargetAtTheOffsetAndRefusesClicksOutside) {
    const RgbaBuffer source = picture({".#", "#."});
    RgbaBuffer target = picture({"###", "###"});
    FillRule rule;
    rule.colour = {255, 0, 0, 255};
    // (2, 0) lies outside the 2 x 2 source, so the result is empty and the target is untouched.
    EXPECT_TRUE(fill_same_colour(source, target, {0, 0}, {2, 0}, rule).empty());
    EXPECT_EQ(text(target), (std::vector<std::string>{"###", "###"}));
    const Rect r = fill_same_colour(source, target, {1, -1}, {0, 0}, rule);
    EXPECT_EQ(text(target), (std::vector<std::string>{"##F", "###"}));
    // Matches at (0, 0) and (1, 1) shifted by (1, -1) land at (1, -1), which is off the target,
    // and at (2, 0). Their box {0, 0, 2, 2} shifted to {1, -1, 3, 1} and clipped gives {1, 0, 3,
    // 1}.
    EXPECT_EQ(r, (Rect{1, 0, 3, 1}));
}

TEST(FillSameColour, AutoMaskColourNeverEqualsTheReference) {
    // Only red moves by one, down from 255 and up otherwise, so the result always differs from the
    // reference.
    EXPECT_EQ(auto_mask_colour({255, 0, 0, 255}), (FillColour{254, 0, 0, 255}));
    EXPECT_EQ(auto_mask_colour({0, 7, 9, 3}), (FillColour{1, 7, 9, 3}));
}

}  // namespace
}  // namespace tav
