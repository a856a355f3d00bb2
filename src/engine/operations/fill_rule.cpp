/*
 * Gathers the four per-channel fill tolerances from the paint settings.
 */
#include "operations/fill_rule.hpp"

namespace tav {

FillThresholds thresholds_of(const PaintSettings& settings) {
    return {settings.threshold_r, settings.threshold_g, settings.threshold_b, settings.threshold_a};
}

}  // namespace tav
