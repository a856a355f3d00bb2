#pragma once
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "common/work_progress.hpp"

namespace tav::testing {

// The positions a piece of work reported, and whether any came from another thread.
struct ProgressRecord {
    std::vector<double> positions;
    bool off_thread = false;
    std::thread::id caller = std::this_thread::get_id();

    WorkProgress callback() {
        return [this](double position) {
            if (std::this_thread::get_id() != caller) off_thread = true;
            positions.push_back(position);
        };
    }

    // Rising to 1, on the calling thread, and no more often than once per band of `band_rows`
    // of `rows` rows, with one more at the end.
    ::testing::AssertionResult rose_by_bands(int rows, int band_rows = rows_per_progress_report) const {
        if (off_thread) return ::testing::AssertionFailure() << "reported from another thread";
        if (positions.empty() || positions.back() != 1.0)
            return ::testing::AssertionFailure() << "did not end at 1";
        for (std::size_t i = 1; i < positions.size(); ++i)
            if (positions[i] < positions[i - 1]) return ::testing::AssertionFailure() << "went back at " << i;
        const std::size_t most = static_cast<std::size_t>((rows + band_rows - 1) / band_rows) + 1;
        if (positions.size() > most)
            return ::testing::AssertionFailure() << positions.size() << " reports, more than " << most;
        return ::testing::AssertionSuccess();
    }
};

}  // namespace tav::testing
