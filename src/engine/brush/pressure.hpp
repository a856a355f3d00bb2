#pragma once
#include "brush/pen_tablet.hpp"
#include "brush/stroke_state.hpp"
#include "common/brush_settings.hpp"

namespace tav {

enum class PointerAction { move, left_down, left_up, other };

// Turns the samples of the current event into effective_density: a missing pen reads as full
// pressure, a sudden full reading after a light one holds the light one, and the reading is
// the mean of up to five events.
void read_pressure(StrokeState& stroke, PenTablet& tablet, BrushSettings& brush);

// Whether the pen drives the stroke, decided after the reading of each event.
void apply_proximity_rule(StrokeState& stroke, int fetched, PointerAction action);

// What every mouse event does first: fetch the samples, read the pressure, and for moves and
// left button changes apply the proximity rule.
void pen_reading(StrokeState& stroke, PenTablet& tablet, BrushSettings& brush, PointerAction action);

}  // namespace tav
