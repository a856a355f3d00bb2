/*
 * Overwrites the rule's channels in every pixel of a layer through one keep/put mask, calling an
 * optional busy callback as it goes.
 */
#include "operations/fill_whole.hpp"

#include <cstddef>

namespace tav {

void fill_whole(RgbaBuffer& layer, const FillRule& rule, const WholeFillOptions& options) {
    std::uint32_t written = 0xff000000u;
    if (rule.channel == FillChannel::rgb) {
        written = rule.rgb_and_alpha ? 0xffffffffu : 0x00ffffffu;
        // With keep_rgb, an RGB fill keeps only the alpha bits of the mask, so it writes nothing
        // unless rgb_and_alpha is set.
        if (options.keep_rgb) written &= 0xff000000u;
    }
    const std::uint32_t put = pixel_word(rule.colour) & written;
    const std::uint32_t keep = ~written;
    const std::size_t count = static_cast<std::size_t>(layer.width) * layer.height;
    std::uint8_t* p = layer.bytes.data();
    std::size_t done = 0;
    while (done < count) {
        // In blocks between busy-cursor refreshes, so the inner loop stays plain.
        const std::size_t block =
            count - done < pixels_per_busy_cursor ? count - done : pixels_per_busy_cursor;
        for (std::size_t i = 0; i < block; ++i, p += 4) store_pixel(p, (load_pixel(p) & keep) | put);
        done += block;
        // Busy fires only after full blocks: 100000 pixels call it twice, and not after the last
        // 20000.
        if (options.busy && block == pixels_per_busy_cursor) options.busy();
    }
}

}  // namespace tav
