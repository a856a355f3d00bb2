#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "filter_fixture.hpp"

namespace tav::testing {

namespace {

struct Options {
    FilterSettings s;
    FilterColours c;
    FilterRun run;
    bool shows_alpha = false;
};

struct OptionSet {
    const char* what;
    std::function<void(Options&, std::mt19937&)> set;
};

// Small weights over a divisor near their size keep most responses inside 0..255, so that the
// base and the clamp both matter; a few divisors are 0 or negative.
void random_filter(FilterSettings& s, std::mt19937& rng) {
    int size = 0;
    for (int& w : s.weights) {
        w = static_cast<int>(rng() % 7) - 3;
        size += std::abs(w);
    }
    s.divisor = static_cast<int>(rng() % (size + 1)) + 1;
    if (rng() % 4 == 0) s.divisor = -s.divisor;
    if (rng() % 8 == 0) s.divisor = 0;
    for (int& b : s.base) b = static_cast<int>(rng() % 300) - 20;
    s.base[1] = 128;
}

}  // namespace

// The band run with its row loops, threads and work band against the plain pixel-by-pixel run,
// on random pixels, over windows with and without (offset) layers and sizes that split into
// uneven bands and into two threads, and the same runs held to one thread.
TEST(FilterRectReference, FastRunMatchesReference) {
    std::vector<std::uint8_t> paper(128 * 128);
    std::mt19937 paper_rng(99);
    for (auto& b : paper) b = static_cast<std::uint8_t>(paper_rng());

    const OptionSet sets[] = {
        {"start filter", [](Options&, std::mt19937&) {}},
        {"blur", [](Options& o, std::mt19937&) { apply_filter_preset(o.s, 0); }},
        {"random, divisor 0",
         [](Options& o, std::mt19937& r) {
             random_filter(o.s, r);
             o.s.divisor = 0;
         }},
        {"invert, fold, strength",
         [](Options& o, std::mt19937& r) {
             random_filter(o.s, r);
             o.s.invert = o.s.fold = true;
             o.c.strength = 200;
         }},
        {"own base, inverted mask",
         [](Options& o, std::mt19937& r) {
             random_filter(o.s, r);
             o.s.own_base = true;
             o.run.masks = {1, 1, 0, 0};
         }},
        {"grey, own base",
         [](Options& o, std::mt19937& r) {
             random_filter(o.s, r);
             o.s.grey = o.s.own_base = o.s.invert = true;
         }},
        {"alpha reference",
         [](Options& o, std::mt19937& r) {
             random_filter(o.s, r);
             o.s.alpha_ref = o.s.paper = true;  // alpha参照 wins over the paper
             o.c.strength = 40;
         }},
        {"paper",
         [&](Options& o, std::mt19937& r) {
             random_filter(o.s, r);
             o.s.paper = o.s.double_samples = true;
             o.c = {{200, 10, 128, 90}, 100, 150};
             o.run.paper = paper.data();
         }},
        {"paper, grey, own base",
         [&](Options& o, std::mt19937& r) {
             random_filter(o.s, r);
             o.s.paper = o.s.grey = o.s.own_base = o.s.fold = true;
             o.run.paper = paper.data();
         }},
        {"weights past 16 bits",
         [](Options& o, std::mt19937& r) {
             int size = 0;
             for (int& w : o.s.weights) {
                 w = static_cast<int>(r() % 6001) - 3000;
                 size += std::abs(w);
             }
             o.s.divisor = static_cast<int>(r() % (size + 1)) + 1;
             o.s.base = {-5000, 128, 300, 5000};
             o.s.fold = true;
         }},
        {"huge weights",
         [](Options& o, std::mt19937&) {
             o.s.weights = {2000000000, -2000000000, 7, 1, 1, 1, 1, 1, -3};
             o.s.divisor = -1;
             o.s.base = {-2000000000, 0, 128, 2000000000};
         }},
        {"test every 2nd, mask",
         [](Options& o, std::mt19937& r) {
             random_filter(o.s, r);
             o.run.test = true;
             o.run.step = 2;
             o.run.masks.mask_on = 1;
         }},
        {"alpha window, mask",
         [](Options& o, std::mt19937& r) {
             random_filter(o.s, r);
             o.shows_alpha = true;
             o.run.masks.mask_on = 1;
         }},
        {"alpha window, own base",
         [](Options& o, std::mt19937& r) {
             random_filter(o.s, r);
             o.s.own_base = o.s.invert = true;
             o.shows_alpha = true;
         }},
    };
    struct Window {
        int w, h;
        bool layer;
        int lw, lh, ox, oy;
        Rect rect;
    };
    const Window windows[] = {{37, 65, true, 0, 0, 0, 0, {-2, 1, 42, 64}},
                              {37, 65, false, 0, 0, 0, 0, {3, -1, 30, 70}},
                              {31, 70, true, 20, 50, 4, -3, {0, 0, 31, 70}},
                              {300, 230, true, 0, 0, 0, 0, {5, 2, 300, 230}},
                              {300, 230, false, 0, 0, 0, 0, {0, 0, 310, 230}}};
    std::mt19937 rng(5);
    for (const OptionSet& set : sets)
        for (const Window& win : windows) {
            Options o;
            o.run.rect = win.rect;
            set.set(o, rng);
            const unsigned seed = rng();
            FilterWindow fast(win.w, win.h, win.layer, seed, win.lw, win.lh, win.ox, win.oy);
            FilterWindow slow(win.w, win.h, win.layer, seed, win.lw, win.lh, win.ox, win.oy);
            FilterWindow single(win.w, win.h, win.layer, seed, win.lw, win.lh, win.ox, win.oy);
            for (FilterWindow* fw : {&fast, &slow, &single}) {
                // Alphas of 0 and 255 so that the mask has pixels on both sides.
                if (win.layer)
                    for (std::size_t i = 3; i < fw->layer->pixels.bytes.size(); i += 4)
                        if (i % 3 != 2) fw->layer->pixels.bytes[i] = i % 3 == 0 ? 0 : 255;
                fw->target.shows_alpha = o.shows_alpha;
            }
            FilterSettings fs = o.s, ss = o.s, s1 = o.s;
            const Rect a = filter_rect(fs, o.c, fast.target, o.run);
            const Rect b = filter_rect_reference(ss, o.c, slow.target, o.run);
            // The same run held to one thread.
            FilterRun one_thread = o.run;
            one_thread.max_threads = 1;
            const Rect c = filter_rect(s1, o.c, single.target, one_thread);
            const auto where = ::testing::Message()
                               << set.what << ", " << win.w << "x" << win.h << (win.layer ? " layer" : "");
            EXPECT_EQ(a, b) << where;
            EXPECT_EQ(c, b) << where;
            EXPECT_EQ(fs.base, ss.base) << where;
            EXPECT_EQ(s1.base, ss.base) << where;
            EXPECT_TRUE(fast.picture.block() == slow.picture.block()) << where;
            EXPECT_TRUE(single.picture.block() == slow.picture.block()) << where;
            if (win.layer) {
                EXPECT_TRUE(fast.layer->pixels.bytes == slow.layer->pixels.bytes) << where;
                EXPECT_TRUE(single.layer->pixels.bytes == slow.layer->pixels.bytes) << where;
            }
        }
}

}  // namespace tav::testing
