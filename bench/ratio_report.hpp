/*
 * RatioReporter records each iteration run's adjusted real time under its benchmark name as the
 * runs arrive, and divides subject by baseline only after the console report is finalised.
 * run_with_ratios wires it into the library's usual start-up and shutdown.
 */
#pragma once
// Runs the registered benchmarks and then prints, for each pair, how many times slower the first
// is than its baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tav::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<std::pair<std::string, std::string>> pairs)
        : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregate rows such as mean or median are skipped, and a name run several times keeps
        // the time of its last iteration run.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [subject, baseline] : pairs_) {
            const auto s = times_.find(subject), b = times_.find(baseline);
            // A pair naming a benchmark that did not run, or was filtered out, or whose baseline
            // time is zero, prints nothing rather than dividing.
            if (s == times_.end() || b == times_.end() || b->second <= 0) continue;
            std::printf("ratio %-40s / %-32s = %.2f\n", subject.c_str(), baseline.c_str(),
                        s->second / b->second);
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
    std::map<std::string, double> times_;
};

inline int run_with_ratios(int argc, char** argv, std::vector<std::pair<std::string, std::string>> pairs) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace tav::bench
