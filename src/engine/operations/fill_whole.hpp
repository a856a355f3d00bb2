#pragma once
#include <functional>

#include "common/rgba_buffer.hpp"
#include "operations/fill_rule.hpp"

namespace tav {

inline constexpr int pixels_per_busy_cursor = 40000;

// What the whole fill writes beyond the rule's channel: a click may also write the alpha
// (`rgb_and_alpha` of the rule), or keep the RGB so that only the alpha changes (the auto alpha
// mask). The menu command uses neither.
struct WholeFillOptions {
    bool keep_rgb = false;
    std::function<void()> busy;  // every 40000 pixels
};

// Every pixel of the layer, row by row: RGB becomes the colour (alpha kept unless the rule also
// writes it), or in alpha mode only the alpha does.
void fill_whole(RgbaBuffer& layer, const FillRule& rule, const WholeFillOptions& options = {});

}  // namespace tav
