/*
 * Builds a pixel rule: paper runs take the drawing colour and density, others the settings' base,
 * averaged when grey is on.
 */
#include "filter/filter_pixel.hpp"

namespace tav {

FilterPixelRule filter_pixel_rule(const FilterSettings& s, const FilterColours& c, bool paper) {
    FilterPixelRule r;
    r.invert = s.invert;
    r.grey = s.grey;
    r.own_base = s.own_base;
    r.paper = paper;
    if (paper) {
        r.base = c.colour;
        r.density = c.density;
    } else {
        r.base = s.grey ? grey_base(s.base) : s.base;
    }
    return r;
}

}  // namespace tav
