#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../progress_record.hpp"
#include "filter/filter_rows.hpp"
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

namespace {

// One window's fast runs (every row-loop build, on two threads and on one) against the reference.
void expect_runs_match(const FilterSettings& settings, const FilterColours& colours, const FilterRun& run,
                       const std::function<std::unique_ptr<FilterWindow>()>& make, bool shows_alpha,
                       const std::string& what) {
    const auto slow = make();
    slow->target.shows_alpha = shows_alpha;
    FilterSettings ss = settings;
    const Rect expected = filter_rect_reference(ss, colours, slow->target, run);
    for (const FilterRowBuild& build : runnable_filter_row_builds())
        for (const int threads : {2, 1}) {
            const auto fast = make();
            fast->target.shows_alpha = shows_alpha;
            FilterSettings fs = settings;
            FilterRun r = run;
            r.max_threads = threads;
            r.row_kernels = build.kernels;
            const auto where = ::testing::Message()
                               << what << ", " << build.name << ", " << threads << " threads";
            EXPECT_EQ(filter_rect(fs, colours, fast->target, r), expected) << where;
            EXPECT_EQ(fs.base, ss.base) << where;
            EXPECT_TRUE(fast->picture.block() == slow->picture.block()) << where;
            if (slow->layer) {
                EXPECT_TRUE(fast->layer->pixels.bytes == slow->layer->pixels.bytes) << where;
            }
        }
}

}  // namespace

// Every combination of the panel's switches and the window's plane, with the mask on and off,
// on a window with an offset layer and on one without, over rectangles that are not whole rows
// and split into two threads.
TEST(FilterRectReference, EveryOptionMatchesTheReference) {
    std::vector<std::uint8_t> paper(128 * 128);
    std::mt19937 paper_rng(7);
    for (auto& b : paper) b = static_cast<std::uint8_t>(paper_rng());
    std::mt19937 rng(11);
    for (int options = 0; options < 256; ++options) {
        const auto on = [&](int bit) { return (options >> bit & 1) != 0; };
        FilterSettings s;
        random_filter(s, rng);
        s.invert = on(0);
        s.fold = on(1);
        s.grey = on(2);
        s.own_base = on(3);
        s.alpha_ref = on(4);
        s.paper = s.double_samples = on(5);
        const bool shows_alpha = on(6);
        FilterColours c{{200, 10, 128, 90}, 100, options % 3 == 0 ? 128 : 60};
        FilterRun run{{3, 1, 197, 139}};
        run.paper = paper.data();
        run.masks.mask_on = on(7) ? 1 : 0;
        run.masks.mask_invert = options % 5 == 0 ? 1 : 0;
        const unsigned seed = rng();
        const auto what = "options " + std::to_string(options);
        expect_runs_match(
            s, c, run,
            [seed] {
                auto w = std::make_unique<FilterWindow>(200, 140, true, seed, 190, 150, 2, -4);
                for (std::size_t i = 3; i < w->layer->pixels.bytes.size(); i += 4)
                    if (i % 3 != 2) w->layer->pixels.bytes[i] = i % 3 == 0 ? 0 : 255;
                return w;
            },
            shows_alpha, what + ", layer");
        run.rect = {-1, 2, 150, 140};
        expect_runs_match(
            s, c, run, [seed] { return std::make_unique<FilterWindow>(160, 140, false, seed); }, shows_alpha,
            what + ", no layer");
    }
}

// Two threads share the rows at the seam between their halves: the run splits there only while
// both rows read their own layer row, and stays exact wherever the layer ends. Test runs, which
// take every n-th row, split too. The pictures are wide, so that the lower half reads the rows
// at the seam before the upper half has written them.
TEST(FilterRectReference, TwoThreadsMatchWhereverTheLayerEnds) {
    std::mt19937 rng(3);
    struct Case {
        int layer_height, oy;  // the picture is 1000 x 150
        bool test;
        int step;
    };
    const Case cases[] = {{150, 0, false, 1},   {90, 0, false, 1},    {91, 0, false, 1},
                          {92, 0, false, 1},    {60, -30, false, 1},  {80, -60, false, 1},
                          {150, -59, false, 1}, {150, -60, false, 1}, {150, -61, false, 1},
                          {150, 0, true, 3},    {90, -1, true, 2}};
    for (const Case& c : cases) {
        FilterSettings s;
        random_filter(s, rng);
        FilterRun run{{0, 0, 1000, 150}, c.test, c.step};
        const unsigned seed = rng();
        expect_runs_match(
            s, {}, run,
            [&] {
                return std::make_unique<FilterWindow>(1000, 150, true, seed, 1000, c.layer_height, 0, c.oy);
            },
            false, "layer height " + std::to_string(c.layer_height) + ", offset " + std::to_string(c.oy));
    }
    FilterSettings s = copy_neighbour(1);
    expect_runs_match(
        s, {}, FilterRun{{0, 0, 1000, 150}},
        [] { return std::make_unique<FilterWindow>(1000, 150, false, 5); }, false,
        "picture only, each pixel the one above");
}

// On two threads every band is reported once, from the top down, on the calling thread, after its
// rows hold their results; a band_done that throws stops the run and leaves through filter_rect.
TEST(FilterRectReference, TwoThreadsReportEveryBandWhenWritten) {
    FilterSettings s = preset(blur);
    const FilterRun run{{0, 0, 300, 230}, false, 1, {}, nullptr, 2};
    FilterWindow expected(300, 230, false, 4);
    FilterSettings es = s;
    filter_rect_reference(es, {}, expected.target, run);

    FilterWindow w(300, 230, false, 4);
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<Rect> bands;
    filter_rect(s, {}, w.target, run, [&](Rect band) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        for (int y = band.y0; y < band.y1; ++y)
            for (int x = 0; x < 300; ++x) ASSERT_EQ(w.picture_pixel(x, y), expected.picture_pixel(x, y)) << y;
        bands.push_back(band);
    });
    std::vector<Rect> all;
    for (int y = 0; y < 230; y += filter_band_rows)
        all.push_back({0, y, 300, std::min(y + filter_band_rows, 230)});
    EXPECT_EQ(bands, all);

    struct Stop {};
    FilterWindow stopped(300, 230, false, 4);
    int calls = 0;
    EXPECT_THROW(filter_rect(s, {}, stopped.target, run,
                             [&](Rect) {
                                 ++calls;
                                 throw Stop{};
                             }),
                 Stop);
    EXPECT_EQ(calls, 1);
}

// The progress rises band by band to the end on the calling thread, on one thread or two, and
// leaves the result as it is without it.
TEST(FilterRectReference, ProgressRisesBandByBand) {
    for (const int threads : {1, 2}) {
        FilterSettings s = preset(blur), plain_settings = s;
        const FilterRun run{{0, 0, 300, 230}, false, 1, {}, nullptr, threads};
        FilterWindow plain(300, 230, true, 6), reported(300, 230, true, 6);
        filter_rect(plain_settings, {}, plain.target, run);
        ProgressRecord progress;
        filter_rect(s, {}, reported.target, run, {}, progress.callback());
        EXPECT_TRUE(progress.rose_by_bands(230, filter_band_rows)) << threads;
        EXPECT_EQ(reported.layer->pixels.bytes, plain.layer->pixels.bytes) << threads;
    }
}

}  // namespace tav::testing
