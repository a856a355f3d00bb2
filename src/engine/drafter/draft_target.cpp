/*
 * Decides which window a drafter operation paints into, which routine runs it, and whether layers
 * are raised around it.
 */
#include "drafter/draft_target.hpp"

namespace tav {

DraftTarget draft_target(const DraftState& s, bool any_window) {
    const LayerTable& table = s.layer_table;
    const DrafterState& d = s.drafter;
    DraftTarget t;
    // Early returns give back t as constructed, before refused is cleared below.
    if (!table.canvas_ready || !any_window) return t;
    t.window_id = table.active_id;
    const bool on_base = table.count() > 0 && table.active_id == table.base_layer_id();
    if (table.composite_on) {
        const CLayer2* select = table.layer_at(table.find_layer(table.select_id));
        if (!select || !select->has_window()) return t;
        // From the base window the operation goes to the select layer's window; the plain copy
        // brush stays in the active window.
        if (on_base && s.brush.kind != BrushKind::copy) t.window_id = table.select_id;
    }
    t.refused = false;
    // The routine stays at its constructed value unless this is a filter or a stroke run.
    if (d.operation == DraftOperation::filter)
        t.routine = DraftRoutine::filter_box;
    else if (d.operation == DraftOperation::line ||
             (d.operation == DraftOperation::boxfill && s.stroke_switches.line_mode_on() && !d.duplicate))
        t.routine = DraftRoutine::strokes;
    const bool raised = d.operation == DraftOperation::filter || d.operation == DraftOperation::fog ||
                        d.operation == DraftOperation::bump;
    t.raise_first = raised && table.composite_on;
    // The base layer is raised back afterwards only when the operation came from the base window.
    t.raise_base_after = t.raise_first && on_base;
    return t;
}

}  // namespace tav
