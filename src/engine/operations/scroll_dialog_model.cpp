/*
 * Keeps the scroll dialog's offsets and stretch within range as the user types, moves the scroll
 * bars or drags the preview. It draws the preview by sampling the picture and hands the final
 * amounts to the scroll.
 */
#include "operations/scroll_dialog_model.hpp"

#include <algorithm>

#include "operations/wrap_index.hpp"

namespace tav {

ScrollDialogModel open_scroll_dialog(int width, int height) {
    ScrollDialogModel m;
    // Sizes are held at 1 or more so that wrap_index never divides by zero.
    m.width = std::max(width, 1);
    m.height = std::max(height, 1);
    return m;
}

void type_scroll_offset(ScrollDialogModel& m, std::int64_t typed_x, std::int64_t typed_y) {
    // With width 100, a typed -30 becomes 70 and a typed 250 becomes 50.
    m.offset_x = wrap_index(typed_x, m.width);
    m.offset_y = wrap_index(typed_y, m.height);
}

void move_scroll_bar_x(ScrollDialogModel& m, int position) {
    m.offset_x = std::clamp(position, 0, m.width);
}

void move_scroll_bar_y(ScrollDialogModel& m, int position) {
    m.offset_y = std::clamp(position, 0, m.height);
}

void type_scroll_stretch(ScrollDialogModel& m, std::int64_t typed_x, std::int64_t typed_y) {
    m.stretch_x =
        static_cast<int>(std::clamp<std::int64_t>(typed_x, -max_scroll_stretch, max_scroll_stretch));
    m.stretch_y =
        static_cast<int>(std::clamp<std::int64_t>(typed_y, -max_scroll_stretch, max_scroll_stretch));
}

int scroll_preview_step(int width, int height) {
    const int longer = std::max({width, height, 1});
    // A longer side of 450 gives (450 + 199) / 200 = 3.
    return (longer + scroll_preview_side - 1) / scroll_preview_side;
}

void drag_scroll_preview(ScrollDialogModel& m, int dx, int dy) {
    const std::int64_t step = scroll_preview_step(m.width, m.height);
    // step is 64-bit, so dx * step and the sum are formed without int overflow.
    m.offset_x = wrap_index(m.offset_x + dx * step, m.width);
    m.offset_y = wrap_index(m.offset_y + dy * step, m.height);
}

RgbaBuffer scroll_preview(const RgbaBuffer& picture, const ScrollDialogModel& m) {
    RgbaBuffer out(scroll_preview_side, scroll_preview_side);
    // A picture whose size differs from the model's gives a preview-sized buffer with nothing
    // copied into it.
    if (picture.empty() || picture.width != m.width || picture.height != m.height) return out;
    const std::int64_t step = scroll_preview_step(m.width, m.height);
    for (int py = 0; py < scroll_preview_side; ++py) {
        const int y = wrap_index(py * step - m.offset_y, m.height);
        for (int px = 0; px < scroll_preview_side; ++px) {
            const std::uint8_t* from = picture.at(wrap_index(px * step - m.offset_x, m.width), y);
            std::copy(from, from + 4, out.at(px, py));
        }
    }
    return out;
}

ScrollAmount scroll_amount(const ScrollDialogModel& m) {
    return {m.offset_x, m.offset_y, m.stretch_x, m.stretch_y};
}

}  // namespace tav
