#pragma once
#include <array>

#include "common/blend.hpp"
#include "filter/filter_core.hpp"
#include "layers/pixel_access.hpp"

namespace tav {

// How one pixel's four channels are filtered, apart from where the samples come from.
struct FilterPixelRule {
    bool invert = false;
    bool grey = false;
    bool own_base = false;
    // Image and test variants: `base` is the base of each channel. Paper variant: `base` holds
    // the drawing colour (bars 1..4) and the pixel's value is moved toward it by `density`.
    bool paper = false;
    std::array<int, 4> base{};
    int density = 0;
};

// The rule of the image or test variant (paper = false) or of the paper variant (paper = true).
FilterPixelRule filter_pixel_rule(const FilterSettings& s, const FilterColours& c, bool paper);

// "Grey" makes the base R, G and B their average.
inline std::array<int, 4> grey_base(const std::array<int, 4>& b) {
    const int g = (b[0] + b[1] + b[2]) / 3;
    return {g, g, g, b[3]};
}

// One pixel's four channels, `channel(c, base)` giving channel c (0 R, 1 G, 2 B, 3 A) from its
// base: A first, then under "Grey" the centre R, G and B become their average before and the
// results after. The base is the rule's (already greyed by the caller under "Grey"), the pixel's
// own value ("地色"), or for the paper variant the pixel moved toward the colour.
template <class Channel>
Rgba filter_pixel_with(const FilterPixelRule& rule, const Rgba& pixel, const Channel& channel) {
    const auto run = [&](int c, int centre) {
        int base = rule.base[c];
        if (rule.own_base)
            base = centre;
        else if (rule.paper)
            base = blend_toward(centre, rule.base[c], rule.density);
        return channel(c, base);
    };
    const int a = rule.invert ? 255 - pixel.a : pixel.a;
    const int alpha = run(3, a);
    int r = pixel.r, g = pixel.g, b = pixel.b;
    if (rule.grey) r = g = b = (r + g + b) / 3;
    r = run(0, r);
    g = run(1, g);
    b = run(2, b);
    if (rule.grey) r = g = b = (r + g + b) / 3;
    return {r, g, b, alpha};
}

// One pixel's four channels. `samples(c)` gives the nine samples used for channel c: the
// neighbourhood decides which plane that is ("alpha参照", paper).
template <class Neighbourhood>
Rgba filter_pixel(const FilterKernel& k, const FilterPixelRule& rule, const Rgba& pixel,
                  const Neighbourhood& samples) {
    return filter_pixel_with(rule, pixel,
                             [&](int c, int base) { return filter_channel_core(k, samples(c), base); });
}

// One pixel whose four channels all sample the same nine values (the paper, or the alpha
// neighbourhood): the weighted response is worked out once.
inline Rgba filter_pixel_shared(const FilterKernel& k, const FilterPixelRule& rule, const Rgba& pixel,
                                const FilterSamples& samples) {
    const std::int64_t response = filter_response(k, samples);
    return filter_pixel_with(rule, pixel,
                             [&](int, int base) { return finish_filter_channel(response, base, k.fold); });
}

}  // namespace tav
