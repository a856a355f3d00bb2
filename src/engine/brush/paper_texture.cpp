/*
 * Copies a data texture into the shared paper and records its index; an index out of range leaves
 * both as they were.
 */
#include "brush/paper_texture.hpp"

#include <algorithm>

namespace tav {

void select_paper(PaperTexture& paper, const DataTables& data, int index) {
    if (index < 0 || index >= DataTables::texture_count) return;
    const std::uint8_t* from = data.texture(index);
    std::copy(from, from + DataTables::texture_bytes, paper.current.begin());
    paper.selected = index;
}

}  // namespace tav
