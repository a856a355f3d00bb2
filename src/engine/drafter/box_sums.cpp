#include "drafter/box_sums.hpp"

#include "common/vector_clones.hpp"

namespace tav {

namespace {

// sum / count for non-negative sums, truncated: by a multiplication, then set right.
[[gnu::always_inline]] inline int mean_of(int sum, int count, double inverse) {
    int q = static_cast<int>(sum * inverse);
    if ((q + 1) * count <= sum) ++q;
    if (q * count > sum) --q;
    return q;
}

// 32 x 32 -> 64-bit products, which the vector units multiply directly.
TAV_VECTOR_CLONES void means_to_bytes(const int* sums, int n, std::uint32_t multiplier, int shift,
                                      std::uint8_t* out) {
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(sums[i])) * multiplier) >> shift);
}

TAV_VECTOR_CLONES void add_bytes(int* sums, const std::uint8_t* bytes, int n) {
    for (int i = 0; i < n; ++i) sums[i] += bytes[i];
}

TAV_VECTOR_CLONES void subtract_bytes(int* sums, const std::uint8_t* bytes, int n) {
    for (int i = 0; i < n; ++i) sums[i] -= bytes[i];
}

}  // namespace

WindowSums::WindowSums(const BoxPicture& pic, int r, int first, int last)
    : pic_(pic), r_(r), count_(4 * r * r), inverse_(1.0 / (4.0 * r * r)) {
    // sum / count by one multiplication: with l = ceil(log2 count) and sums below
    // count x 256 <= 2^(l + 8), m = ceil(2^(2 l + 8) / count) makes (sum x m) >> (2 l + 8) exact.
    int l = 0;
    while ((1ll << l) < count_) ++l;
    shift_ = 2 * l + 8;
    exact_fits_ = l <= 23;  // m below 2^32 and the products inside 64 bits
    if (exact_fits_)
        multiplier_ = static_cast<std::uint32_t>(((std::uint64_t{1} << shift_) + count_ - 1) / count_);
    if (pic.empty()) return;
    cx0_ = std::clamp(first - r, pic.x0, pic.x0 + pic.w - 1);
    cx1_ = std::clamp(last + r, pic.x0, pic.x0 + pic.w - 1);
    columns_.assign(4 * static_cast<std::size_t>(cx1_ - cx0_ + 1), 0);
}

void WindowSums::add_row(int y, int sign) {
    const std::uint8_t* p = pic_.clamped(cx0_, y);
    int* c = columns_.data();
    const int n = cx1_ - cx0_ + 1;
    if (sign > 0)
        add_bytes(c, p, 4 * n);
    else
        subtract_bytes(c, p, 4 * n);
}

void WindowSums::slide_to(int y) {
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
}

void WindowSums::window_sums(int x0, int count, int step) {
    // Columns x0 - r .. last + r, each clamped into the kept ones, laid out without gaps so that
    // the running sum reads them with no clamping.
    const int first = x0 - r_, last = x0 + (count - 1) * step + r_;
    padded_.resize(4 * static_cast<std::size_t>(last - first + 1));
    int* pad = padded_.data();
    for (int x = first; x <= last;) {
        const int c = std::clamp(x, cx0_, cx1_);
        // A run of columns inside the kept ones is one copy.
        const int run = (x >= cx0_ && x <= cx1_) ? std::min(last, cx1_) - x + 1 : 1;
        std::copy_n(column(c), 4 * run, pad + 4 * (x - first));
        x += run;
    }
    sums_.resize(4 * static_cast<std::size_t>(count));
    int s[4] = {0, 0, 0, 0};
    for (int j = 0; j < 2 * r_; ++j)
        for (int k = 0; k < 4; ++k) s[k] += pad[4 * j + k];
    // The window of column x covers padded columns x - first - r + 1 .. x - first + r.
    if (step == 1) {
        int* out = sums_.data();
        for (int n = 0; n < count; ++n, out += 4) {
            const int *in = pad + 4 * (n + 2 * r_), *away = pad + 4 * n;
            for (int k = 0; k < 4; ++k) out[k] = s[k] += in[k] - away[k];
        }
        return;
    }
    int x = x0 - 1;  // the window last ended at column x + r
    for (int n = 0; n < count; ++n) {
        const int target = x0 + n * step;
        for (; x < target; ++x) {
            const int* in = pad + 4 * (x + 1 + r_ - first);
            const int* away = pad + 4 * (x + 1 - r_ - first);
            for (int k = 0; k < 4; ++k) s[k] += in[k] - away[k];
        }
        for (int k = 0; k < 4; ++k) sums_[4 * n + k] = s[k];
    }
}

void WindowSums::means(int n, std::uint8_t* out) const {
    const int* s = sums_.data();
    if (exact_fits_)
        means_to_bytes(s, n, multiplier_, shift_, out);
    else
        for (int i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(mean_of(s[i], count_, inverse_));
}

void WindowSums::row(int y, int x0, int count, int step, Rgba* out) {
    if (columns_.empty()) {
        std::fill(out, out + count, Rgba{});
        return;
    }
    slide_to(y);
    window_sums(x0, count, step);
    row_means_.resize(4 * static_cast<std::size_t>(count));
    means(4 * count, row_means_.data());
    const std::uint8_t* m = row_means_.data();
    for (int n = 0; n < count; ++n, m += 4) out[n] = {m[0], m[1], m[2], m[3]};
}

void WindowSums::row_bytes(int y, int x0, int count, std::uint8_t* out) {
    if (columns_.empty()) {
        std::fill(out, out + 4 * count, std::uint8_t{0});
        return;
    }
    slide_to(y);
    window_sums(x0, count, 1);
    means(4 * count, out);
}

}  // namespace tav
