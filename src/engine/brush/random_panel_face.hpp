#pragma once
#include "common/data_files.hpp"
#include "common/rgba_buffer.hpp"

namespace tav {

// The random panel's stamp thumbnails: every fourth pixel of a 100 x 100 stamp.
inline constexpr int stamp_thumbnail_side = 25;

// Stamp `stamp` (0..5) over a light ground by its alpha, so its shape shows; opaque RGBA.
RgbaBuffer stamp_thumbnail(const DataTables& data, int stamp);

}  // namespace tav
