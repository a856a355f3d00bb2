/*
 * Switches the drafter's copy options together with the options they pull along. Every path that
 * turns "複写", "等比", "固定", "回転" or "変形" on runs duplicate_on first, so any of them being on means
 * "複写" is on too. duplicate_on fixes the copy source from the committed range and sets the
 * box-fill operation. Turning an option off clears only its own flag, except that "複写" off clears
 * all four.
 */
#include "drafter/copy_options.hpp"

#include "brush/brush_list.hpp"

namespace tav {

namespace {

// The copy source becomes the committed range; its aspect drives "等比".
void fix_copy_source(DrafterState& d) {
    // The source is copied from the committed range, so a later drag does not move it until "複写"
    // is switched on again.
    d.copy_source_start = d.last_range_start;
    d.copy_source_end = d.last_range_end;
    d.copy_aspect = copy_aspect_of(d.copy_source_start, d.copy_source_end);
}

// "複写" on, as its own check box does it, except that the brush is left to the caller.
void duplicate_on(DrafterState& d) {
    // When "複写" is already on, the source, its aspect and the "等比"/"固定" choice are left as they
    // are.
    if (d.duplicate) return;
    d.duplicate = true;
    fix_copy_source(d);
    // Neither "等比" nor "固定" set: "等比" becomes the default.
    if (!d.proportional && !d.fixed) d.proportional = true;
    d.operation = DraftOperation::boxfill;
}

void choose_copy_brush(BrushSettings& brush) {
    // A brush that is already of a copy kind is kept, and only other brushes are replaced.
    if (!is_copy_kind(brush.kind)) choose_list_position(brush, to_int(BrushKind::copy));
}

}  // namespace

double copy_aspect_of(Point start, Point end) {
    const int h = end.y - start.y;
    // Start (0, 0) and end (30, 20) give 1.5. A zero height gives 1, and a negative height gives a
    // negative aspect.
    return h != 0 ? static_cast<double>(end.x - start.x) / h : 1.0;
}

void switch_draft_option(DraftState& s, DraftOption option, bool on) {
    DrafterState& d = s.drafter;
    switch (option) {
        case DraftOption::duplicate:
            if (on) {
                duplicate_on(d);
                choose_copy_brush(s.brush);
            } else {
                d.duplicate = d.rotate = d.transform = d.proportional = d.fixed = false;
            }
            break;
        case DraftOption::proportional:
        case DraftOption::fixed: {
            const bool proportional = option == DraftOption::proportional;
            if (on) {
                // Unlike the other paths, "等比" and "固定" do not choose a copy brush.
                duplicate_on(d);
                // This is needed even after duplicate_on, because duplicate_on returns early when
                // "複写" was already on.
                d.operation = DraftOperation::boxfill;
            }
            (proportional ? d.proportional : d.fixed) = on;
            // Turning an option on clears its partner. Turning it off leaves the partner as it
            // was.
            if (on) (proportional ? d.fixed : d.proportional) = false;
            break;
        }
        case DraftOption::rotate:
        case DraftOption::transform:
            if (on) {
                duplicate_on(d);
                if (option == DraftOption::rotate) {
                    if (!d.proportional && !d.fixed) d.fixed = true;
                    d.transform = false;
                } else {
                    d.rotate = false;
                }
                d.operation = DraftOperation::boxfill;
                choose_copy_brush(s.brush);
            }
            (option == DraftOption::rotate ? d.rotate : d.transform) = on;
            break;
        case DraftOption::mirror_x:
            // The mirror is kept as a factor, -1 or 1, not as a boolean.
            d.mirror_x = on ? -1 : 1;
            break;
        case DraftOption::mirror_y:
            d.mirror_y = on ? -1 : 1;
            break;
        case DraftOption::point_fix:
            d.point_fix = on;
            if (on) d.point_reference = false;
            break;
        case DraftOption::point_reference:
            d.point_reference = on;
            if (on) d.point_fix = false;
            break;
    }
}

void choose_vanishing_point(DrafterState& d, int point) {
    if (point >= 1 && point <= 3) d.point_choice = point;
}

}  // namespace tav
