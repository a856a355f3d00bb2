#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "layers/pixel_access.hpp"

namespace tav {

// A part of a window's picture, R, G, B, A per pixel, kept while a box operation writes the
// layer. Reads are of picture points clamped into the picture, which the kept part covers.
struct BoxPicture {
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;  // the whole picture
    int x0 = 0, y0 = 0, w = 0, h = 0;

    bool empty() const { return pixels.empty(); }
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + 4 * (static_cast<std::size_t>(y - y0) * w + (x - x0));
    }
    const std::uint8_t* clamped(int x, int y) const {
        return at(std::clamp(x, x0, x0 + w - 1), std::clamp(y, y0, y0 + h - 1));
    }
};

// The running means of FOG and the alpha flare: the mean over columns x - r + 1 .. x + r and rows
// y - r .. y + r - 1, every point clamped into the picture and counted (4 r * r in all). Column
// sums slide down the rows and a row sum slides along them, so a pixel costs the same whatever r.
class WindowSums {
public:
    // Columns first .. last (inclusive) of the rows are asked for.
    WindowSums(const BoxPicture& pic, int r, int first, int last);

    // The means of row y at columns x0, x0 + step, ... (count of them); rows are asked top down.
    void row(int y, int x0, int count, int step, Rgba* out);
    // The same for every column from x0 on, as R, G, B, A bytes.
    void row_bytes(int y, int x0, int count, std::uint8_t* out);

private:
    void add_row(int y, int sign);
    void slide_to(int y);
    // The four sums of each asked column into sums_, by a running sum over padded columns.
    void window_sums(int x0, int count, int step);
    // The first n of sums_ divided by the count, truncated.
    void means(int n, std::uint8_t* out) const;
    const int* column(int x) const {
        return &columns_[4 * static_cast<std::size_t>(std::clamp(x, cx0_, cx1_) - cx0_)];
    }

    const BoxPicture& pic_;
    int r_;
    int cx0_ = 0, cx1_ = -1;  // the picture columns the sums are kept for
    std::vector<int> columns_;
    std::vector<int> padded_;  // the column sums of one row's reach, edge columns repeated
    std::vector<int> sums_;
    std::vector<std::uint8_t> row_means_;
    int last_y_ = 0;
    bool started_ = false;
    int count_;
    double inverse_;
    std::uint32_t multiplier_ = 0;
    int shift_ = 0;
    bool exact_fits_ = false;
};

}  // namespace tav
