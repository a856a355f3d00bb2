#include "drafter/box_sums.hpp"

namespace tav {

namespace {

// sum / count for non-negative sums, truncated: by a multiplication, then set right.
[[gnu::always_inline]] inline int mean_of(int sum, int count, double inverse) {
    int q = static_cast<int>(sum * inverse);
    if ((q + 1) * count <= sum) ++q;
    if (q * count > sum) --q;
    return q;
}

}  // namespace

WindowSums::WindowSums(const BoxPicture& pic, int r, int first, int last)
    : pic_(pic), r_(r), count_(4 * r * r), inverse_(1.0 / (4.0 * r * r)) {
    if (pic.empty()) return;
    cx0_ = std::clamp(first - r, pic.x0, pic.x0 + pic.w - 1);
    cx1_ = std::clamp(last + r, pic.x0, pic.x0 + pic.w - 1);
    columns_.assign(4 * static_cast<std::size_t>(cx1_ - cx0_ + 1), 0);
}

void WindowSums::add_row(int y, int sign) {
    const std::uint8_t* p = pic_.clamped(cx0_, y);
    int* c = columns_.data();
    const int n = cx1_ - cx0_ + 1;
    if (sign > 0) {
        for (int i = 0; i < 4 * n; ++i) c[i] += p[i];
    } else {
        for (int i = 0; i < 4 * n; ++i) c[i] -= p[i];
    }
}

void WindowSums::row(int y, int x0, int count, int step, Rgba* out) {
    if (columns_.empty()) {
        std::fill(out, out + count, Rgba{});
        return;
    }
    // Slide the column sums from the last row's window to this one's, or start afresh when that
    // is cheaper.
    if (!started_ || y - last_y_ >= 2 * r_) {
        std::fill(columns_.begin(), columns_.end(), 0);
        for (int j = y - r_; j < y + r_; ++j) add_row(j, 1);
        started_ = true;
    } else {
        for (int j = last_y_ - r_; j < y - r_; ++j) add_row(j, -1);
        for (int j = last_y_ + r_; j < y + r_; ++j) add_row(j, 1);
    }
    last_y_ = y;

    int s[4] = {0, 0, 0, 0};
    for (int j = x0 - r_; j < x0 + r_; ++j) {
        const int* c = column(j);
        for (int k = 0; k < 4; ++k) s[k] += c[k];
    }
    int x = x0 - 1;  // the window last ended at column x + r
    for (int n = 0; n < count; ++n) {
        const int target = x0 + n * step;
        for (; x < target; ++x) {
            const int* in = column(x + 1 + r_);
            const int* away = column(x + 1 - r_);
            for (int k = 0; k < 4; ++k) s[k] += in[k] - away[k];
        }
        out[n] = {mean_of(s[0], count_, inverse_), mean_of(s[1], count_, inverse_),
                  mean_of(s[2], count_, inverse_), mean_of(s[3], count_, inverse_)};
    }
}

}  // namespace tav
