#pragma once
#include "drafter/draft_state.hpp"

namespace tav {

// Which of the target window's routines carries out the drafter's operation.
enum class DraftRoutine {
    filter_box,  // FILTER
    strokes,     // LINE, and BOXFILL while the simple line mode is on and "複写" is off
    box,         // every other operation
};

// Where "実行", "TEST" or "すぐ実行" runs the operation. Window ids are layer ids for windows
// that show a layer; the active window is the table's active_id.
struct DraftTarget {
    bool refused = true;  // no canvas, no window, or the select layer has no window
    int window_id = 0;    // the window that takes the focus and runs the routine
    DraftRoutine routine = DraftRoutine::box;
    bool raise_first = false;       // bring the target window to the top before the run
    bool raise_base_after = false;  // bring the base layer's window back to the top afterwards
};

// any_window: whether an image window is open at all (the engine does not hold the windows
// without a layer).
DraftTarget draft_target(const DraftState& s, bool any_window);

}  // namespace tav
