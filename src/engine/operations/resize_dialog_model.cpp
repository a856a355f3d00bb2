/*
 * Keeps the resize dialog's state as a plain model. It is opened from a range and takes typed
 * sizes as they come; with proportion on, the other side follows the range's aspect. Accepting
 * checks both sides before the answers are handed on.
 */
#include "operations/resize_dialog_model.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "operations/edit_number.hpp"

namespace tav {
namespace {

int proportional_side(int typed, int this_range_side, int other_range_side) {
    // An empty or inverted range side gives no ratio, so the smallest allowed side is returned.
    if (this_range_side <= 0) return min_resize_side;
    // For a 400 x 200 range, typing width 300 gives ratio 0.5 and height 150. Typing 3 on a 400 x
    // 300 range gives 2.25, truncated to 2.
    const float ratio = static_cast<float>(other_range_side) / static_cast<float>(this_range_side);
    const float side = std::clamp(static_cast<float>(typed) * ratio, static_cast<float>(min_resize_side),
                                  static_cast<float>(max_resize_side));
    return static_cast<int>(side);
}

}  // namespace

ResizeDialogModel open_resize_dialog(ResizePurpose purpose, Rect range) {
    ResizeDialogModel m;
    m.purpose = purpose;
    m.range = range;
    m.width = range.x1 - range.x0;
    m.height = range.y1 - range.y0;
    m.origin_x = range.x0;
    m.origin_y = range.y0;
    // Proportion and resize both start on only when a layer is being resized.
    m.proportional = m.resize_on = purpose == ResizePurpose::resize_layer;
    return m;
}

std::string_view resize_intro_text(ResizePurpose purpose) {
    return purpose == ResizePurpose::resize_layer
               ? "現画像ウィンドウの、\nレイヤーサイズを変更します。\n（１枚めの原点は0,0になります）"
               : "セレクトレイヤーの、\n範囲指定された部分を切り出して、\n新規ウィンドウ＋レイヤーを作成しま"
                 "す。";
}

std::string resize_range_text(const ResizeDialogModel& m) {
    char text[128] = {};
    // The literal text plus four ints of at most 11 characters each stays well below 128 bytes.
    std::snprintf(text, sizeof text, "pixel-x:%d pixel-y:%d position-x:%d position-y:%d",
                  m.range.x1 - m.range.x0, m.range.y1 - m.range.y0, m.range.x0, m.range.y0);
    return text;
}

void type_resize_width(ResizeDialogModel& m, int typed) {
    m.width = typed;
    if (m.proportional) m.height = proportional_side(typed, m.range.x1 - m.range.x0, m.range.y1 - m.range.y0);
}

void type_resize_height(ResizeDialogModel& m, int typed) {
    m.height = typed;
    if (m.proportional) m.width = proportional_side(typed, m.range.y1 - m.range.y0, m.range.x1 - m.range.x0);
}

void choose_resize_orientation(ResizeDialogModel& m, ResizeOrientation orientation) {
    m.orientation = orientation;
    m.resize_on = true;
}

std::optional<int> resize_edit_number(std::string_view text) {
    const std::optional<std::int64_t> value = edit_number(text);
    // Text that edit_number reads but that does not fit an int is refused, just like unreadable
    // text.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<ResizeChoice> accept_resize_dialog(const ResizeDialogModel& m) {
    // The stored sizes are checked here because typing stores whatever was typed without checking
    // it.
    if (!resize_side_allowed(m.width) || !resize_side_allowed(m.height)) return std::nullopt;
    return ResizeChoice{m.width, m.height, m.orientation, m.resize_on, m.mosaic};
}

}  // namespace tav
