/*
 * Builds the tone dialog's preview strip one pixel at a time. Each column's grey is half its x, so
 * x 0 .. 511 gives 0 .. 255. The lower band comes straight from the level lookup. The middle band
 * goes through tone_pixel with the engine's extended settings, but only while extended tone is on.
 * Every pixel is written opaque.
 */
#include "tone/tone_preview.hpp"

#include "tone/tone_pixel.hpp"

namespace tav {

RgbaBuffer tone_preview_strip(const ToneEngine& engine) {
    RgbaBuffer strip(tone_preview_width, tone_preview_height);
    const ToneSwitches& s = engine.switches;
    ToneMapping extended{&engine.table8, &engine, ToneParams::from_switches(s), false};
    const ToneLookup lookup{&engine.table8, s.custom ? &engine.table128 : nullptr};
    for (int y = 0; y < tone_preview_height; ++y)
        for (int x = 0; x < tone_preview_width; ++x) {
            const int grey = x / 2;
            int r = grey, g = grey, b = grey, a = 255;
            if (y >= 50) {
                // Level 255 is black: the ramp runs from white on the left.
                r = g = b = lookup(x, y, 255 - grey);
            } else if (y >= 25 && s.extended) {
                tone_pixel(extended, x, y, r, g, b, a);
            }
            std::uint8_t* p = strip.at(x, y);
            p[0] = static_cast<std::uint8_t>(r);
            p[1] = static_cast<std::uint8_t>(g);
            p[2] = static_cast<std::uint8_t>(b);
            p[3] = 255;
        }
    return strip;
}

}  // namespace tav
