/*
 * Runs the filter over the 60 x 60 sample picture of the data tables and makes the test screen
 * from it. compute_filter_test must fill the result before the screen can show it under test_on;
 * the screen then picks source or result, colour or alpha grey, pixel by pixel.
 */
#include "filter/filter_test_screen.hpp"

#include "filter/filter_neighbourhoods.hpp"
#include "filter/filter_pixel.hpp"

namespace tav {

void compute_filter_test(const FilterSettings& s, const FilterColours& c, const DataTables& data,
                         FilterTestResult& out) {
    constexpr int side = filter_test_side;
    // The rule greys its own copy of the base, so the settings stay as they are.
    const FilterPixelRule rule = filter_pixel_rule(s, c, false);
    // The paper variant is never used here, so kernel and rule are the image variant's.
    const FilterKernel k = make_filter_kernel(s, c.strength, false);
    const std::uint8_t* rgb = data.filter_sample_rgb.data();
    const std::uint8_t* alpha = data.filter_sample_alpha.data();
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int i = y * side + x;
            // Colour takes 3 bytes a pixel and alpha 1: pixel (2, 1) has i = 62, colour bytes
            // 186..188 and alpha[62].
            const Rgba pixel{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], alpha[i]};
            const auto samples = [&](int ch) {
                // Stride 3 from rgb + ch reads one colour plane, so green (ch 1) reads bytes 1, 4,
                // 7 and so on.
                if (ch == 3 || s.alpha_ref) return test_sample_samples(alpha, 1, x, y);
                return test_sample_samples(rgb + ch, 3, x, y);
            };
            const Rgba r = filter_pixel(k, rule, pixel, samples);
            out.rgb[3 * i] = static_cast<std::uint8_t>(r.r);
            out.rgb[3 * i + 1] = static_cast<std::uint8_t>(r.g);
            out.rgb[3 * i + 2] = static_cast<std::uint8_t>(r.b);
            out.alpha[i] = static_cast<std::uint8_t>(r.a);
        }
}

FilterTestPixel filter_test_screen_pixel(const FilterSettings& s, const DataTables& data,
                                         const FilterTestResult& result, int x, int y) {
    constexpr int side = filter_test_side;
    // Points off the 60 x 60 square show black.
    if (x < 0 || y < 0 || x >= side || y >= side) return {0, 0, 0};
    const int i = y * side + x;
    // The alpha view takes precedence: alpha is shown as grey whether or not test_on is set.
    if (s.alpha_view) {
        const std::uint8_t a = s.test_on ? result.alpha[i] : data.filter_sample_alpha[i];
        return {a, a, a};
    }
    const std::uint8_t* p = s.test_on ? &result.rgb[3 * i] : &data.filter_sample_rgb[3 * i];
    return {p[0], p[1], p[2]};
}

RgbaBuffer filter_test_screen(const FilterSettings& s, const DataTables& data,
                              const FilterTestResult& result) {
    RgbaBuffer out(filter_test_side, filter_test_side);
    for (int y = 0; y < filter_test_side; ++y)
        for (int x = 0; x < filter_test_side; ++x) {
            const FilterTestPixel px = filter_test_screen_pixel(s, data, result, x, y);
            std::uint8_t* o = out.at(x, y);
            o[0] = px.r;
            o[1] = px.g;
            o[2] = px.b;
            o[3] = 255;
        }
    return out;
}

}  // namespace tav
