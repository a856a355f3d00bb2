#pragma once
#include "image/cdib.hpp"

namespace tav {

// Whether the picture has the 24-bit layout the display reads and writes. A picture read from a
// BMP file keeps the file's bit depth, and other depths are never touched as 24-bit rows.
inline bool is_24bit_picture(const CDIB& dib) {
    return dib.valid() && dib.bytes_per_pixel() == 3 && dib.row_bytes() >= 3 * dib.width();
}

}  // namespace tav
