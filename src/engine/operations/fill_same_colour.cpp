/*
 * Fills every pixel that matches a clicked reference colour across a whole picture, not only
 * connected ones. It writes into a target that may be offset or be the same picture, and it also
 * derives reference and auto-mask colours.
 */
#include "operations/fill_same_colour.hpp"

#include <algorithm>

namespace tav {

FillColour colour_at(const RgbaBuffer& source, Point click) {
    const std::uint8_t* p = source.at(click.x, click.y);
    return {p[0], p[1], p[2], p[3]};
}

FillColour auto_mask_colour(const FillColour& reference) {
    FillColour c = reference;
    // Red 255 becomes 254, and any other red goes up by one (10 becomes 11), so the colour always
    // differs from the reference.
    c.red = reference.red == 255 ? 254 : reference.red + 1;
    return c;
}

Rect fill_same_colour(const RgbaBuffer& source, RgbaBuffer& target, Point offset, Point click,
                      const FillRule& rule, bool alpha_only) {
    if (!source.contains(click.x, click.y)) return {};
    // Read before any write: source and target may be one picture.
    const std::uint32_t reference = load_pixel(source.at(click.x, click.y));
    FillRule write_rule = rule;
    if (alpha_only) write_rule.channel = FillChannel::alpha;
    // The loop keeps to source columns whose shifted position lies in the target: with offset.x =
    // -3 and both widths 10, x0 = 3 and x1 = min(10, 13) = 10.
    const int x0 = std::max(0, -offset.x), x1 = std::min(source.width, target.width - offset.x);
    const int y0 = std::max(0, -offset.y), y1 = std::min(source.height, target.height - offset.y);
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* s = source.at(0, y);
        std::uint8_t* t = target.at(0, y + offset.y);
        for (int x = x0; x < x1; ++x) {
            // The test uses the rule's own channel even when alpha_only narrows the write.
            if (!within_thresholds(rule, reference, load_pixel(s + 4 * x))) continue;
            std::uint8_t* p = t + 4 * (x + offset.x);
            store_pixel(p, filled_pixel(write_rule, load_pixel(p)));
        }
    }
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0 + offset.x, y0 + offset.y, x1 + offset.x, y1 + offset.y};
}

}  // namespace tav
