#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tav {

// Radial tips of every diameter n from 0 to 129 on one 130-column grid. Each diameter's n x n
// entries lie together, row by row, so that a dab reads whole rows. Built once; dabs only look up.
class TipTable {
public:
    static constexpr int columns = 130;

    TipTable();

    int at(int n, int row, int col) const { return row_of(n, row)[col]; }
    const std::uint8_t* row_of(int n, int row) const {
        return entries_.data() + starts_[static_cast<std::size_t>(n)] + static_cast<std::size_t>(row) * n;
    }

private:
    void build_column(int n);
    void set(int n, int row, int col, int value);

    std::vector<std::size_t> starts_;  // where each diameter's entries begin
    std::vector<std::uint8_t> entries_;
};

}  // namespace tav
