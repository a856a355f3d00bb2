#include "common/work_progress.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tav {
namespace {

// The rows after which a run of `total` rows reports, and what.
TEST(ReportRows, EveryBandAndTheLastRow) {
    struct Case {
        int total;
        std::vector<double> reported;
    };
    const Case cases[] = {
        {70, {32.0 / 70, 64.0 / 70, 1.0}},
        {64, {0.5, 1.0}},
        {5, {1.0}},
        {0, {}},
    };
    for (const Case& c : cases) {
        std::vector<double> reported;
        const WorkProgress progress = [&](double part) { reported.push_back(part); };
        for (int done = 1; done <= c.total; ++done) report_rows(progress, done, c.total);
        EXPECT_EQ(reported, c.reported) << c.total;
    }
    report_rows({}, 32, 64);  // no callback: nothing to call
}

}  // namespace
}  // namespace tav
