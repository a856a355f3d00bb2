/*
 * Turns each mouse event's pen samples into the brush's effective density and keeps track of
 * whether a pen or the mouse drives the stroke. pen_reading fetches the samples and then calls
 * read_pressure. That call takes the last fetched packet's pressure, or 255 for a mouse, holds a
 * light reading against a sudden 255, averages recent events, and scales the density while the
 * left button is down. apply_proximity_rule runs after the reading, so the pen state it sets takes
 * effect from the next event on.
 */
#include "brush/pressure.hpp"

#include <algorithm>

namespace tav {

namespace {

// A pen still at pressure 0 when the third segment starts is taken for a mouse.
constexpr int fallback_segment = 3;
constexpr int history_length = 5;

int raw_reading(StrokeState& stroke, PenTablet& tablet) {
    const int n = tablet.fetched;
    // While the pen is active, an event with no new samples reads as 255, which the hold in
    // read_pressure then replaces with a light last reading.
    if ((n > 0 || stroke.pen_active) && !stroke.mouse_fallback) {
        int raw = 255;
        if (n > 0) {
            raw = packet_pressure(tablet, tablet.last_fetched);
            stroke.pressure = raw;
        }
        // A pen still reading 0 when the third segment starts switches to mouse behaviour. This
        // lasts until a left button change clears mouse_fallback.
        if (stroke.segment_count == fallback_segment && stroke.last_pressure == 0) {
            raw = 255;
            stroke.last_pressure = 255;
            stroke.pen_active = false;
            stroke.mouse_fallback = true;
        }
        return raw;
    }
    // Setting 255 here keeps the hold in read_pressure from applying to mouse strokes.
    stroke.last_pressure = 255;
    return 255;
}

int smoothed(StrokeState& stroke, int raw) {
    stroke.history_count = std::min(stroke.history_count + 1, history_length);
    const int a = std::clamp(stroke.history_count, 1, history_length);
    auto& h = stroke.pressure_history;
    // Shifts the history left and puts the newest reading last; the mean covers the last a
    // readings. After a reset, readings of 100 and then 200 give (100 + 200) / 2 = 150.
    std::copy(h.begin() + 1, h.end(), h.begin());
    h.back() = raw;
    int sum = 0;
    for (int i = history_length - a; i < history_length; ++i) sum += h[i];
    return std::min(sum / a, 255);
}

}  // namespace

void read_pressure(StrokeState& stroke, PenTablet& tablet, BrushSettings& brush) {
    brush.effective_density = brush.density;
    int raw = raw_reading(stroke, tablet);
    // Example: the last reading was 120 and this one is 255, so 120 is used.
    if (raw == 255 && stroke.last_pressure < 200) raw = stroke.last_pressure;
    raw = smoothed(stroke, raw);
    if (stroke.left_down) {
        raw = std::max(raw, 0);
        // Density 200 at a reading of 128 gives 200 * 128 / 255 = 100.
        brush.effective_density = brush.density * raw / 255;
    }
    stroke.last_pressure = raw;
}

void apply_proximity_rule(StrokeState& stroke, int fetched, PointerAction action) {
    switch (action) {
        case PointerAction::move:
            stroke.pen_in_proximity = fetched >= 1;
            if (fetched >= 1 && !stroke.mouse_fallback) stroke.pen_active = true;
            break;
        case PointerAction::left_down:
            stroke.pen_active = stroke.pen_in_proximity || fetched > 0;
            stroke.pen_in_proximity = false;
            stroke.mouse_fallback = false;
            break;
        case PointerAction::left_up:
            stroke.pen_active = false;
            stroke.pen_in_proximity = false;
            stroke.mouse_fallback = false;
            // Resetting the count makes the next stroke average only its own readings.
            stroke.history_count = 0;
            break;
        case PointerAction::other:
            break;
    }
}

void pen_reading(StrokeState& stroke, PenTablet& tablet, BrushSettings& brush, PointerAction action) {
    const int n = fetch_pen_packets(tablet);
    read_pressure(stroke, tablet, brush);
    apply_proximity_rule(stroke, n, action);
}

}  // namespace tav
