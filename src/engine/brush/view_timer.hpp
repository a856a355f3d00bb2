#pragma once
#include "brush/stroke_state.hpp"

namespace tav {

// Asks the app to (re)start the view's one timer for a purpose; whatever ran before is replaced.
inline void start_view_timer(StrokeState& st, ViewTimer purpose, int delay_ms, bool repeating = false) {
    st.timer = purpose;
    st.output.timer = {TimerCommand::start, purpose, delay_ms, repeating};
}

// Stops the view's timer if it is running for this purpose.
inline void stop_view_timer(StrokeState& st, ViewTimer purpose) {
    if (st.timer != purpose) return;
    st.timer = ViewTimer::none;
    st.output.timer = {TimerCommand::stop, purpose, 0};
}

}  // namespace tav
