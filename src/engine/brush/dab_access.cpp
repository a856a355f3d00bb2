/*
 * Zeroes the stamp bytes of each dab pixel outside the clip box, so that none of those pixels
 * carries anything.
 */
#include "brush/dab_access.hpp"

#include <cstring>

namespace tav {

void clear_outside_clip(Dab& dab) {
    if (dab.clip == dab.box) return;  // the usual dab, wholly inside the picture
    for (int j = 0; j < dab.size; ++j) {
        const int y = dab.box.y0 + j;
        std::uint8_t* row = dab.stamp + 4 * j * dab.size;
        if (y < dab.clip.y0 || y >= dab.clip.y1) {
            std::memset(row, 0, 4 * static_cast<std::size_t>(dab.size));
            continue;
        }
        // Inside the clip's rows only the strips left of clip.x0 and right of clip.x1 are cleared;
        // for example, box x 10..20 and clip x 12..20 clear 2 pixels on the left and none on the
        // right.
        std::memset(row, 0, 4 * static_cast<std::size_t>(dab.clip.x0 - dab.box.x0));
        std::memset(row + 4 * (dab.clip.x1 - dab.box.x0), 0,
                    4 * static_cast<std::size_t>(dab.box.x1 - dab.clip.x1));
    }
}

}  // namespace tav
