/*
 * Keeps the copy point and the shift between copy point and destination, which the copy kinds read
 * from CopySource.
 */
#include "brush/copy_source.hpp"

#include <algorithm>

namespace tav {

void set_copy_point(CopySource& source, Point p, int limit_w, int limit_h) {
    source.copy_point = {std::clamp(p.x, 0, std::max(0, limit_w)), std::clamp(p.y, 0, std::max(0, limit_h))};
    if (!source.source_set) source.move_value = {};
    source.source_set = true;
}

bool take_move_value(CopySource& source, Point destination) {
    if (!source.source_set) return false;
    // Copy point (100, 50) and destination (130, 40) give move_value (-30, 10).
    source.move_value = {source.copy_point.x - destination.x, source.copy_point.y - destination.y};
    return true;
}

}  // namespace tav
