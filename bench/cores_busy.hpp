#pragma once
// How many cores a benchmark kept busy: the CPU time of the whole process over the real time
// since construction. A two-thread figure means little if its second thread never ran.
#include <chrono>
#include <ctime>

namespace tav::bench {

class CoresBusy {
public:
    double value() const {
        const double cpu = static_cast<double>(std::clock() - cpu_start_) / CLOCKS_PER_SEC;
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        return real > 0 ? cpu / real : 0;
    }

private:
    std::clock_t cpu_start_ = std::clock();
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace tav::bench
