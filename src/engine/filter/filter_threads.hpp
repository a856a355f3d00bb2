#pragma once

namespace tav {

// The most threads a filter run may use; 0, the default, lets it use two cores when it has them.
// For measuring one core against two; results never depend on it.
void set_filter_thread_limit(int limit);

}  // namespace tav
