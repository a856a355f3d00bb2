#pragma once
#include <functional>

namespace tav {

// How far a long piece of work has got, for a progress indicator. The engine calls it on the
// calling thread only, at the end of a band of rows (never per pixel), with the position reached:
// the part done, 0 .. 1, unless the routine says otherwise. When a run splits its rows between
// threads, another thread may still be writing pixels while it is called: it must not read the
// pictures and layers the work writes.
using WorkProgress = std::function<void(double position)>;

inline constexpr int rows_per_progress_report = 32;

// After row `done` of `total` rows: reports the part done at the end of every band of rows and at
// the last row.
inline void report_rows(const WorkProgress& progress, long long done, long long total) {
    if (progress && total > 0 && (done % rows_per_progress_report == 0 || done == total))
        progress(static_cast<double>(done) / static_cast<double>(total));
}

}  // namespace tav
