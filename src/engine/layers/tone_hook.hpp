#pragma once
#include <cstdint>

#include "layers/layer.hpp"

namespace tav {

// Where a layer with tone_mode 2 is turned into a screen tone while compositing. The screen-tone
// engine is not part of the compositor yet, so the pixels pass unchanged. `rgba` holds `count`
// pixels starting at layer position (layer_x, layer_y) on one row.
inline void convert_by_tone_engine(const CLayer2& /*layer*/, int /*layer_x*/, int /*layer_y*/,
                                   std::uint8_t* /*rgba*/, int /*count*/) {}

}  // namespace tav
