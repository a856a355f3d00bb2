#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/point.hpp"

namespace tav {

// First-in first-out seeds of a scanline fill. A ring that doubles when full, so it holds the
// pending seeds only, 8 bytes each: taken seeds give their room back. A seed is appended only
// when the pixel above or below it has just been filled, so a W x H fill appends at most
// 2 W H + 1 seeds in all; in practice the pending ones are the fill's front, a few rows long.
class SeedQueue {
public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    std::size_t peak() const { return peak_; }

    void push(int x, int y) {
        if (count_ == ring_.size()) grow();
        ring_[(head_ + count_) & (ring_.size() - 1)] = {x, y};
        ++count_;
        if (count_ > peak_) peak_ = count_;
    }
    Point front() const { return ring_[head_]; }
    void pop() {
        head_ = (head_ + 1) & (ring_.size() - 1);
        --count_;
    }

private:
    void grow() {
        std::vector<Point> bigger(ring_.empty() ? 1024 : ring_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) & (ring_.size() - 1)];
        ring_.swap(bigger);
        head_ = 0;
    }

    std::vector<Point> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    std::size_t peak_ = 0;
};

}  // namespace tav
