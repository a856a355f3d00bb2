#pragma once
#include <chrono>
#include <string>

namespace tav::batch {

// One line on stderr that says how far a long command has got. It appears only when stderr is
// a terminal and the command has run for about a second, so short runs and logs stay clean.
class Progress {
public:
    Progress();
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // What is being done, with the part done (0..1) when it is known (negative: unknown).
    void show(const std::string& what, double part = -1);

private:
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point last_shown_;
    bool terminal_ = false;
    bool shown_ = false;
    std::string last_text_;
    std::string last_what_;
};

}  // namespace tav::batch
