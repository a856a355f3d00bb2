/*
 * Fills the drafter panel's coordinate texts from the draft state and the pointer input, and looks
 * one up by control id. drafter_texts builds every text at once, and position_text blanks any
 * point outside ±10000. text_of maps each of the panel's control ids to one field, so the ids here
 * and the fields of DrafterTexts must stay in step.
 */
#include "drafter/drafter_texts.hpp"

#include <cstdio>
#include <cstdlib>

#include "drafter/range_drawing.hpp"

namespace tav {

namespace {

constexpr int shown_limit = 10000;

bool shown(int v) {
    return v >= -shown_limit && v <= shown_limit;
}

// Formats one or two ints; the buffer holds any int in every format used here.
template <typename... Ints>
std::string format(const char* pattern, Ints... values) {
    // The zero fill keeps the buffer terminated, and snprintf truncates rather than writing past
    // 64 bytes.
    char buffer[64] = {};
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

}  // namespace

std::string position_text(Point p) {
    if (!shown(p.x) || !shown(p.y)) return {};
    return format("x:%-5d y:%-5d", p.x, p.y);
}

DrafterTexts drafter_texts(const DraftState& s, const DrafterTextInput& input) {
    const DrafterState& d = s.drafter;
    DrafterTexts t;
    t.pointer = position_text(input.pointer);
    // The in-window position subtracts the scroll offset: a pointer at (500, 300) with scroll
    // (200, 100) shows x:300 y:200.
    t.pointer_in_window = position_text({input.pointer.x - input.scroll.x, input.pointer.y - input.scroll.y});
    t.scroll = position_text(input.scroll);
    t.range_start = position_text(d.range_start);
    if (d.rotate) {
        const RotationReadout r = rotation_readout(s);
        t.range_size = format("対角%-3d 回角%-3d", r.diagonal, r.angle);
    } else {
        // The size is signed, so a range drawn up or left of its start shows negative values.
        t.range_size = position_text({d.range_end.x - d.range_start.x, d.range_end.y - d.range_start.y});
    }
    const Point move = s.copy_source.move_value;
    t.copy_start = position_text(d.duplicate ? d.copy_source_start : s.copy_source.copy_point);
    // In BRUSH mode the end text ignores "複写" and shows the negated move value, e.g. a move of (4,
    // -2) shows x:-4 y:2. The start text above still follows "複写".
    if (d.duplicate && s.click_mode != ClickMode::BRUSH) {
        t.copy_end = position_text(d.copy_source_end);
        t.copy_label = "複写copy元範囲";
    } else {
        t.copy_end = position_text({-move.x, -move.y});
        t.copy_label = "copy元 / 移動値";
    }
    for (int i = 0; i < 3; ++i) {
        // A point flagged as parallel, or one whose last computation was invalid, shows its
        // parallel-line angle instead of a position.
        if (d.parallel_flag[i] || input.invalid_points[i])
            t.points[i] = format("平行線 %-4d度", d.parallel_angle[i]);
        else
            t.points[i] = position_text(d.vanishing_point[i]);
    }
    // The horizon step of the perspective set-up shows the horizon's angle in place of point 3.
    if (d.perspective_mode && d.perspective_state == 3)
        t.points[2] = format("水平線角 %-4d", d.horizon_angle);
    return t;
}

// The returned views point into texts, so they stay valid only while that DrafterTexts lives and
// is unchanged.
std::string_view text_of(const DrafterTexts& texts, int control_id) {
    switch (control_id) {
        case 1088:
            return texts.pointer;
        case 1095:
            return texts.pointer_in_window;
        case 1096:
            return texts.scroll;
        case 1089:
            return texts.range_start;
        case 1090:
            return texts.range_size;
        case 1091:
            return texts.copy_start;
        case 1092:
            return texts.copy_end;
        case 1094:
            return texts.copy_label;
        case 1098:
            return texts.points[0];
        case 1100:
            return texts.points[1];
        case 1101:
            return texts.points[2];
        default:
            return {};
    }
}

}  // namespace tav
