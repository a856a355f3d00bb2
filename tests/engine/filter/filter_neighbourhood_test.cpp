/*
 * Tests how 3 x 3 neighbourhoods are gathered at edges, and how the panel's test picture is
 * computed and shown. paper_samples wraps both coordinates modulo 128 on a 128 x 128 paper.
 * test_sample_samples reads one plane of interleaved RGB with stride 3, and at the border it
 * reuses the window of the nearest inner pixel. compute_filter_test fills a FilterTestResult from
 * the sample tables in DataTables. filter_test_screen_pixel and filter_test_screen then show
 * either the source or that result, as RGB or as alpha. All inputs are seeded random bytes.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "filter/filter_neighbourhoods.hpp"
#include "filter/filter_test_screen.hpp"

namespace tav {

namespace {

std::vector<std::uint8_t> random_bytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> v(n);
    for (auto& b : v) b = static_cast<std::uint8_t>(rng());
    return v;
}

}  // namespace

TEST(FilterNeighbourhood, PaperWrapsAtEveryEdge) {
    const std::vector<std::uint8_t> paper = random_bytes(128 * 128, 1);
    struct Case {
        int x, y;
        int cols[3], rows[3];
    };
    // Worked wrap: x = -130 becomes 126, giving columns 125..127. y = 300 becomes 44, giving rows
    // 43..45. 128 becomes 0 and 255 becomes 127.
    const Case cases[] = {
        {5, 9, {4, 5, 6}, {8, 9, 10}},
        {0, 0, {127, 0, 1}, {127, 0, 1}},
        {127, 127, {126, 127, 0}, {126, 127, 0}},
        {128, 255, {127, 0, 1}, {126, 127, 0}},
        {-1, -128, {126, 127, 0}, {127, 0, 1}},
        {-130, 300, {125, 126, 127}, {43, 44, 45}},
    };
    for (const Case& c : cases) {
        FilterSamples expected;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) expected[j * 3 + i] = paper[c.rows[j] * 128 + c.cols[i]];
        EXPECT_EQ(paper_samples(paper.data(), c.x, c.y), expected) << c.x << "," << c.y;
    }
}

TEST(FilterNeighbourhood, TestSampleEdgesBorrowTheInnerWindow) {
    const std::vector<std::uint8_t> rgb = random_bytes(60 * 60 * 3, 2);
    // The green plane's window at (1, 1) is the top-left 3 x 3 block.
    const FilterSamples top_left = test_sample_samples(rgb.data() + 1, 3, 1, 1);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(top_left[j * 3 + i], rgb[(j * 60 + i) * 3 + 1]);

    struct Case {
        int x, y, inner_x, inner_y;
    };
    // Corners and edge midpoints must each equal the window one step inward on the clipped axis.
    for (const Case c : {Case{0, 0, 1, 1}, Case{59, 59, 58, 58}, Case{0, 30, 1, 30}, Case{30, 59, 30, 58}})
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_EQ(test_sample_samples(rgb.data() + ch, 3, c.x, c.y),
                      test_sample_samples(rgb.data() + ch, 3, c.inner_x, c.inner_y))
                << c.x << "," << c.y;
}

// Off the panel's 3 x 3 picture the edge rule also decides the result: with a fixed base the
// corner pixel gives exactly the result of its inner neighbour.
TEST(FilterTestScreen, CornerResultsRepeatTheInnerPixel) {
    DataTables data;
    const auto rgb = random_bytes(data.filter_sample_rgb.size(), 3);
    const auto alpha = random_bytes(data.filter_sample_alpha.size(), 4);
    std::copy(rgb.begin(), rgb.end(), data.filter_sample_rgb.begin());
    std::copy(alpha.begin(), alpha.end(), data.filter_sample_alpha.begin());
    FilterSettings s;
    // The weights are asymmetric, so a window taken from the wrong position would change the
    // result.
    s.weights = {1, -2, 3, -4, 5, -6, 7, -8, 9};
    s.divisor = 3;
    FilterTestResult out;
    compute_filter_test(s, {}, data, out);
    const auto pixel = [&](int x, int y) {
        const int i = y * 60 + x;
        return std::array<int, 4>{out.rgb[3 * i], out.rgb[3 * i + 1], out.rgb[3 * i + 2], out.alpha[i]};
    };
    EXPECT_EQ(pixel(0, 0), pixel(1, 1));
    // The top-right corner repeats its diagonal inner neighbour, just as the top-left corner does.
    EXPECT_EQ(pixel(59, 0), pixel(58, 1));
    EXPECT_EQ(pixel(59, 59), pixel(58, 58));
    EXPECT_NE(pixel(1, 1), pixel(2, 2));  // the data really varies

    // "alpha参照" with one base everywhere: R, G and B all repeat the alpha result.
    s.alpha_ref = true;
    s.base = {40, 40, 40, 40};
    compute_filter_test(s, {}, data, out);
    // Index 61 is pixel (1, 1), and 3599 is the last pixel of the 60 x 60 picture.
    for (int i : {0, 61, 1234, 3599}) {
        EXPECT_EQ(out.rgb[3 * i], out.alpha[i]);
        EXPECT_EQ(out.rgb[3 * i + 2], out.alpha[i]);
    }
}

TEST(FilterTestScreen, GreyLeavesTheSettingsAlone) {
    DataTables data;
    FilterSettings s;
    s.grey = true;
    s.base = {30, 60, 120, 7};
    FilterTestResult out;
    compute_filter_test(s, {}, data, out);
    // Grey mode must compute from a copy. The caller's bases stay exactly as they were set.
    EXPECT_EQ(s.base, (std::array<int, 4>{30, 60, 120, 7}));
    // All-zero samples: each channel shows its base, the grey one (70) for R, G and B.
    EXPECT_EQ(out.rgb[0], 70);
    EXPECT_EQ(out.rgb[2], 70);
    EXPECT_EQ(out.alpha[0], 7);
}

TEST(FilterTestScreen, ShowsSourceOrResultAsRgbOrAlpha) {
    DataTables data;
    FilterTestResult result;
    // i is the row-major index of (7, 3), which is 183.
    const int x = 7, y = 3, i = y * 60 + x;
    data.filter_sample_rgb[3 * i] = 1, data.filter_sample_rgb[3 * i + 1] = 2,
                               data.filter_sample_rgb[3 * i + 2] = 3;
    data.filter_sample_alpha[i] = 4;
    result.rgb[3 * i] = 5, result.rgb[3 * i + 1] = 6, result.rgb[3 * i + 2] = 7;
    result.alpha[i] = 8;
    struct Case {
        bool alpha_view, test_on;
        int r, g, b;
    };
    // test_on chooses the result over the source. alpha_view shows the alpha value as an equal
    // grey in R, G and B.
    for (const Case c : {Case{false, false, 1, 2, 3}, Case{false, true, 5, 6, 7}, Case{true, false, 4, 4, 4},
                         Case{true, true, 8, 8, 8}}) {
        FilterSettings s;
        s.alpha_view = c.alpha_view;
        s.test_on = c.test_on;
        const FilterTestPixel p = filter_test_screen_pixel(s, data, result, x, y);
        EXPECT_EQ((std::array<int, 3>{p.r, p.g, p.b}), (std::array<int, 3>{c.r, c.g, c.b}))
            << c.alpha_view << c.test_on;
        // The whole screen as the panel shows it: the same pixel, opaque, and nothing at (y, x).
        const RgbaBuffer screen = filter_test_screen(s, data, result);
        ASSERT_EQ(screen.width, filter_test_side);
        ASSERT_EQ(screen.height, filter_test_side);
        const std::uint8_t* q = screen.at(x, y);
        EXPECT_EQ((std::array<int, 4>{q[0], q[1], q[2], q[3]}), (std::array<int, 4>{c.r, c.g, c.b, 255}))
            << c.alpha_view << c.test_on;
        // The transposed point (3, 7) was never written, so it shows zeros with alpha 255. This
        // shows that at() takes x before y.
        const std::uint8_t* other = screen.at(y, x);
        EXPECT_EQ((std::array<int, 4>{other[0], other[1], other[2], other[3]}),
                  (std::array<int, 4>{0, 0, 0, 255}));
    }
}

}  // namespace tav
