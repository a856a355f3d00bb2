#pragma once
#include <algorithm>

#include "common/blend.hpp"
#include "common/switches.hpp"
#include "tone/tone_pixel.hpp"

namespace tav {

// What a render of layer data into the window picture has to do beyond the plain colour.
struct RenderOptions {
    bool layer_tone = false;   // the layer itself is shown as a screen tone (its tone_mode is 2)
    bool screen_tone = false;  // the window shows the screen-tone display (tone_display 2, RGB)
    int origin_x = 0;          // composite position of the layer's (0, 0), for the screen tone
    int origin_y = 0;
    MaskSwitches mask;            // the tint applies while mask_on is 1
    ToneMapping layer_tone_map;   // the layer's own settings and table
    ToneMapping screen_tone_map;  // the window's settings and table

    // Whether the mask display changes what is shown: the clear forms show the picture as it is,
    // so they keep the fast path.
    bool mask_tints() const {
        using enum MaskDisplay;
        const MaskDisplay d = as_mask_display(mask.mask_display);
        return mask.mask_on == 1 && ((d >= red && d <= blue) || (d >= darkened_red && d <= darkened_blue));
    }
    bool needs_hooks() const { return layer_tone || screen_tone || mask_tints(); }
};

// The points where the tone engine and the mask tint join the render. They are inline so that the
// row loops stay free of indirect calls.

// The layer's own tone conversion of the display colour (x, y in layer coordinates). In alpha
// display r = g = b = a on entry.
inline void layer_tone_pixel(const RenderOptions& options, int x, int y, int& r, int& g, int& b, int a) {
    tone_pixel(options.layer_tone_map, x, y, r, g, b, a);
}

// The window's screen-tone display at composite position (x, y) = mirrored position + origin.
// The alpha the tone may compute is not shown, so the pixel's own alpha stays for what follows.
inline void screen_tone_pixel(const RenderOptions& options, int x, int y, int& r, int& g, int& b, int a) {
    tone_pixel(options.screen_tone_map, x, y, r, g, b, a);
}

// The mask display tint of a shown pixel whose layer alpha is a: the masked part turns red,
// green or blue; the darkened modes halve the picture and lighten the masked part toward the
// tint colour. The clear forms (and unknown numbers) leave the colour alone.
inline void mask_tint_pixel(const MaskSwitches& mask, int& r, int& g, int& b, int a) {
    const int m = mask.mask_invert ? 255 - a : a;
    switch (as_mask_display(mask.mask_display)) {
        case MaskDisplay::red:
            g = blend_toward(g, 0, m), b = blend_toward(b, 0, m);
            break;
        case MaskDisplay::green:
            r = blend_toward(r, 0, m), b = blend_toward(b, 0, m);
            break;
        case MaskDisplay::blue:
            r = blend_toward(r, 0, m), g = blend_toward(g, 0, m);
            break;
        case MaskDisplay::darkened_red:
            r = std::min(255, blend_toward(r / 2, 255, m)), g /= 2, b /= 2;
            break;
        case MaskDisplay::darkened_green:
            g = std::min(255, blend_toward(g / 2, 255, m)), r /= 2, b /= 2;
            break;
        case MaskDisplay::darkened_blue:
            b = std::min(255, blend_toward(b / 2, 255, m)), r /= 2, g /= 2;
            break;
        default:
            break;
    }
}

}  // namespace tav
