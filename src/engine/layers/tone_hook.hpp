#pragma once
#include <cstdint>

#include "layers/layer.hpp"
#include "tone/tone_pixel.hpp"

namespace tav {

// The tone mapping of a layer shown or composited as a screen tone: its own table copy and
// settings with the process-wide custom table and patterns.
inline ToneMapping layer_tone_mapping(const CLayer2& layer, const ToneEngine& tones,
                                      bool alpha_display = false) {
    return {&layer.tone_table, &tones, ToneParams::from_array(layer.tone_params), alpha_display};
}

// Where a layer with tone_mode 2 is turned into a screen tone while compositing. `rgba` holds
// `count` pixels starting at layer position (layer_x, layer_y) on one row.
inline void convert_by_tone_engine(const CLayer2& layer, const ToneEngine& tones, int layer_x, int layer_y,
                                   std::uint8_t* rgba, int count) {
    tone_convert_row(layer_tone_mapping(layer, tones), layer_x, layer_y, rgba, count);
}

}  // namespace tav
