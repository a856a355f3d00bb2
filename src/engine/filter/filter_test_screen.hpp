#pragma once
#include <array>
#include <cstdint>

#include "common/data_files.hpp"
#include "common/rgba_buffer.hpp"
#include "filter/filter_settings.hpp"

namespace tav {

inline constexpr int filter_test_side = 60;

// The filter applied to the 60 x 60 sample picture of the data folder.
struct FilterTestResult {
    std::array<std::uint8_t, filter_test_side * filter_test_side * 3> rgb{};
    std::array<std::uint8_t, filter_test_side * filter_test_side> alpha{};
};

// Every sample pixel through the image-variant rules, its samples taken from the sample picture.
// "Grey" greys a copy of the base: the settings are not changed.
void compute_filter_test(const FilterSettings& s, const FilterColours& c, const DataTables& data,
                         FilterTestResult& out);

// What the test screen shows at (x, y): source or result (test_on), RGB or alpha as grey
// (alpha_view).
struct FilterTestPixel {
    std::uint8_t r, g, b;
};
FilterTestPixel filter_test_screen_pixel(const FilterSettings& s, const DataTables& data,
                                         const FilterTestResult& result, int x, int y);

// The whole test screen, opaque.
RgbaBuffer filter_test_screen(const FilterSettings& s, const DataTables& data,
                              const FilterTestResult& result);

}  // namespace tav
