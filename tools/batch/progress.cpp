#include "progress.hpp"

#include <unistd.h>

#include <cstdio>

namespace tav::batch {

namespace {

constexpr auto quiet_start = std::chrono::milliseconds(1000);
// A terminal redrawn more often only costs time.
constexpr auto redraw_interval = std::chrono::milliseconds(100);

}  // namespace

Progress::Progress() : start_(std::chrono::steady_clock::now()), terminal_(::isatty(STDERR_FILENO) == 1) {}

Progress::~Progress() {
    if (shown_) std::fputs("\n", stderr);
}

void Progress::show(const std::string& what, double part) {
    if (!terminal_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < quiet_start) return;
    if (shown_ && what == last_what_ && now - last_shown_ < redraw_interval) return;
    std::string text = "tav0-batch: ";
    text += what;
    if (part >= 0) {
        text += ' ';
        text += std::to_string(static_cast<int>(part * 100 + 0.5));
        text += '%';
    }
    if (text == last_text_) return;
    // "\r" and clearing to the line end, so a shorter text leaves nothing of a longer one.
    std::fprintf(stderr, "\r%s\033[K", text.c_str());
    std::fflush(stderr);
    shown_ = true;
    last_shown_ = now;
    last_text_ = text;
    last_what_ = what;
}

}  // namespace tav::batch
