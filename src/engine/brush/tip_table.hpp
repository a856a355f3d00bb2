#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tav {

// Radial tips of every diameter n from 0 to 129 on one 130-column grid: entry (row, col) of
// column n lives at (row * n + col) * 130 + n. Built once; dabs only look up.
class TipTable {
public:
    static constexpr int columns = 130;

    TipTable();

    int at(int n, int row, int col) const {
        return entries_[static_cast<std::size_t>(row * n + col) * columns + n];
    }
    std::size_t entry_count() const { return entries_.size(); }

private:
    void build_column(int n);
    void set(int n, int row, int col, int value);

    std::vector<std::uint8_t> entries_;
};

}  // namespace tav
