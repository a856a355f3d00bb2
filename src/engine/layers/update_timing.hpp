#pragma once
#include <array>
#include <optional>

#include "common/click_mode.hpp"
#include "layers/composite.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// Composite refresh after a stroke: 1 after update_timing_count ms, else at once.
struct UpdateTiming {
    int update_timing_mode = 1;
    int update_timing_count = 500;
};

// The range the update timing dialog accepts for update_timing_count, in milliseconds.
inline constexpr int min_update_timing_count = 1;
inline constexpr int max_update_timing_count = 9999;
constexpr bool valid_update_timing_count(int count) {
    return count >= min_update_timing_count && count <= max_update_timing_count;
}

// A refresh owed by a window that lost the focus before its composite timer fired; the next
// window to get the focus carries it out.
struct PendingRefresh {
    bool pending = false;
    std::array<int, 2> layer_ids{};  // the window's layer, then the other of the select and base layers
};

// What the window that is losing the focus knows about itself.
struct FocusLoss {
    int window_layer_id = 0;
    bool composite_timer_pending = false;
};

// Records the refresh when it is owed: "refresh as often as possible" is chosen, compositing is
// on in BRUSH mode, the window's composite timer is still running, its window has a layer and the
// select layer is not the base layer. Returns whether it recorded.
bool record_refresh_on_focus_loss(PendingRefresh& pending, const UpdateTiming& timing,
                                  const LayerTable& table, ClickMode mode, const FocusLoss& loss);

// What carrying out a pending refresh did.
struct RefreshDone {
    std::array<int, 2> layer_ids{};  // layers whose windows and panel rows need redrawing
    std::optional<Rect> composited;  // canvas rectangle composited again
};

// Carries out and clears the pending refresh: composites the canvas rectangles of both layers
// while compositing is on. Nothing when none is pending.
std::optional<RefreshDone> carry_out_pending_refresh(PendingRefresh& pending, LayerTable& table,
                                                     const CompositeCorrection& correction);

}  // namespace tav
