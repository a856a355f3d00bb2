#pragma once
#include <array>

#include "brush/point.hpp"
#include "brush/stroke_output.hpp"

namespace tav {

// The growing glow of a light kind, from its press to its release.
struct LightGlow {
    Point centre;    // image point of the press
    int radius = 1;  // the glow box is radius x radius pixels
    int step = 1;    // doubles with every tick while the glow is small
    bool running = false;
};

// The stroke record of one image view.
struct StrokeState {
    // Image points, newest first; the curve mode needs all four.
    Point current, previous, back2, back3;
    Point last_window_point;
    bool left_down = false;
    bool right_down = false;

    // 0: no stroke; 1 after button down; +1 per segment while it is at most 9.
    int segment_count = 0;
    int start_density = 0, end_density = 0, curve_density = 0;

    double progress = 0;            // along the current straight segment, kept between segments
    double stamp_density = 0;       // density of the dab being made; shapes the tip
    double frac_x = 0, frac_y = 0;  // sub-pixel offset of the dab, set by the straight walk
    bool walking = false;
    bool axis_aligned = false;
    bool in_segment = false;  // dabs leave the refresh to their segment
    bool curve_tail_pending = false;

    bool pen_active = false;
    bool pen_in_proximity = false;
    // A pen stroke still at pressure 0 by its third segment is drawn as a mouse stroke to the
    // end, even while the pen keeps sending samples.
    bool mouse_fallback = false;
    int pressure = 0;  // the latest sample, 0..255
    int last_pressure = 255;
    std::array<int, 5> pressure_history{};
    int history_count = 0;

    // Start/end density test of the simple line mode.
    double taper_step = 0, taper_value = 0;
    bool fade_out = false, reached_top = false;

    Point span_anchor;             // where the pending refresh span of the straight walk starts
    bool eyedropper_held = false;  // the right button switched to the eyedropper
    bool copy_drag = false;        // the right button sets the copy offset of a copy kind
    bool copy_preview_shown = false;
    Point copy_preview_at;  // image point the shown copy preview is centred on
    // Pattern mode's three shifted dabs, each gathered until it spans a refresh of its own.
    std::array<Rect, 3> pattern_pending{};
    LightGlow light;
    ViewTimer timer = ViewTimer::none;
    Rect stroke_rect;  // everything changed since the last composite update

    StrokeOutput output;
};

// Hands the app what the last calls produced and starts a fresh list.
inline StrokeOutput take_stroke_output(StrokeState& stroke) {
    StrokeOutput out = stroke.output;
    stroke.output = StrokeOutput{};
    return out;
}

}  // namespace tav
