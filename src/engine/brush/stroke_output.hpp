#pragma once
#include <array>

#include "layers/layer_table.hpp"

namespace tav {

// What the view's one timer is doing. The three purposes share one timer, so starting one
// replaces whichever was running.
enum class ViewTimer { none, composite, light_brush, line_hold };

inline constexpr int line_hold_delay_ms = 500;

struct TimerCommand {
    enum Action { keep, start, stop };
    Action action = keep;
    ViewTimer purpose = ViewTimer::none;
    int delay_ms = 0;
    bool repeating = false;  // fires every delay_ms until stopped (the light brushes' growth)
    friend bool operator==(const TimerCommand&, const TimerCommand&) = default;
};

// Everything the view has to act on after a stroke call; the app takes it with
// take_stroke_output after every call and acts on each part.
struct StrokeOutput {
    static constexpr int max_rects = 64;

    // Picture rectangles (half-open, clipped to the picture) whose pixels changed: re-composite
    // them when compositing is on, re-render them from the layer and repaint them.
    std::array<Rect, max_rects> refresh{};
    int refresh_count = 0;

    TimerCommand timer;
    bool window_redraw = false;            // repaint the whole window from its picture
    bool colour_changed = false;           // the eyedropper changed the current colour
    bool brush_selection_changed = false;  // kind and list_index switched by the right button
    bool tip_preview_changed = false;      // the eraser switch asks for a new tip preview
    bool line_preview_changed = false;     // the simple line mode's points moved: redraw its preview
    bool composite_update_due = false;     // run the window's composite update over composite_rect
    Rect composite_rect;                   // picture coordinates of the window
    bool copy_source_changed = false;      // the copy point or the move value changed: show them
    // Picture rectangle the engine drew into the window picture itself (the copy preview):
    // repaint it on screen as it is, without rendering it again.
    Rect repaint_rect;

    void add_refresh(const Rect& r);
};

// A full list merges the newest rectangle into the last one, so no span is ever lost.
inline void StrokeOutput::add_refresh(const Rect& r) {
    if (rect_empty(r)) return;
    if (refresh_count < max_rects)
        refresh[refresh_count++] = r;
    else
        refresh[max_rects - 1] = rect_union(refresh[max_rects - 1], r);
}

}  // namespace tav
