#pragma once
#include "common/switches.hpp"

namespace tav {

// What a render of layer data into the window picture has to do beyond the plain colour.
struct RenderOptions {
    bool layer_tone = false;   // the layer itself is shown as a screen tone (its tone_mode is 2)
    bool screen_tone = false;  // the window shows the screen-tone display (tone_display 2, RGB)
    int origin_x = 0;          // composite position of the layer's (0, 0), for the screen tone
    int origin_y = 0;
    MaskSwitches mask;  // the tint applies while mask_on is 1

    bool needs_hooks() const { return layer_tone || screen_tone || mask.mask_on == 1; }
};

// The points where the tone engine and the mask tint join the render. Both are still to come;
// until then they leave the colour as it is. They are inline so that the row loops stay free of
// indirect calls once they do something.

// The layer's own tone conversion of the display colour (x, y in layer coordinates). In alpha
// display r = g = b = a on entry.
inline void layer_tone_pixel([[maybe_unused]] const RenderOptions& options, [[maybe_unused]] int x,
                             [[maybe_unused]] int y, [[maybe_unused]] int& r, [[maybe_unused]] int& g,
                             [[maybe_unused]] int& b, [[maybe_unused]] int a) {}

// The window's screen-tone display at composite position (x, y) = mirrored position + origin.
inline void screen_tone_pixel([[maybe_unused]] const RenderOptions& options, [[maybe_unused]] int x,
                              [[maybe_unused]] int y, [[maybe_unused]] int& r, [[maybe_unused]] int& g,
                              [[maybe_unused]] int& b, [[maybe_unused]] int a) {}

// The mask display tint of a shown pixel whose layer alpha is a.
inline void mask_tint_pixel([[maybe_unused]] const MaskSwitches& mask, [[maybe_unused]] int& r,
                            [[maybe_unused]] int& g, [[maybe_unused]] int& b, [[maybe_unused]] int a) {}

}  // namespace tav
