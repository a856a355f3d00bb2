/*
 * Paints one dab's clip box a row at a time through the loop set returned by best_kind_row_loops.
 * The constructor first lays out the mask and strength of every clip row in scratch memory. After
 * that, start_row points at one row's slice of those buffers and of the target. One fill call then
 * puts the brush colour of each pixel in colour_row_, and paint_row blends that row through the
 * plan's blend loop. Relief and filter-test colours need their prepare call once per dab to build
 * bordered sample planes before any row is filled. The lens instead lays out strengths and
 * neighbour sums for all rows, then paints them in a single pass.
 */
#include "brush/kind_row_painter.hpp"

#include <algorithm>
#include <cstring>

#include "brush/brush_scratch.hpp"

namespace tav {

namespace {

// Copies one 4-byte pixel into slots [first, end) of out. If end is not past first, nothing is
// written.
void fill_pixels(std::uint8_t* out, int first, int end, const std::uint8_t* pixel) {
    for (int k = first; k < end; ++k) std::memcpy(out + 4 * k, pixel, 4);
}

// Returns true only when each of the 256 values maps to itself, so the prepare passes can skip the
// remapping step.
bool identity_map(const FilterKernel& kernel) {
    for (int v = 0; v < 256; ++v)
        if (kernel.sample_map[v] != v) return false;
    return true;
}

}  // namespace

KindRowPainter::KindRowPainter(const KindDabInputs& in, Dab& dab, const DirectLayerAccess& access,
                               BrushScratch& scratch)
    : loops_(best_kind_row_loops()),
      plan_(in.plan),
      dab_(dab),
      access_(access),
      scratch_(scratch),
      paint_(kind_paint_constants(in.plan, access.write_rgb, access.write_alpha, in.show_new_alpha)),
      scaled_tip_(in.scaled_tip),
      count_(dab.clip.x1 - dab.clip.x0) {
    const PaperPlan& paper = in.plan.paper;
    strength_.strength = in.strength;
    strength_.tip_shape = in.plan.tip_shape;
    // When a paper effect is off, its value is 255, so the strength loop gets a fixed value
    // instead of a paper reading.
    strength_.paper_density = paper.grain_on ? paper.paper_density : 255;
    strength_.texture_strength = paper.texture_on ? paper.texture_strength : 255;
    strength_.tone_or = paper.tone ? 0 : 255;
    // This must run after strength_ is filled, because it passes strength_ to the strength loop.
    lay_out_strengths();
}

void KindRowPainter::lay_out_strengths() {
    // start_row indexes the mask and strength rows kind_row_room bytes apart, so the scratch rows
    // must use that same stride.
    static_assert(kind_row_room == BrushScratch::dab_row_room);
    const int rows = dab_.clip.y1 - dab_.clip.y0;
    // Gives the dab-buffer index of the clip's top-left pixel. For example, with the box at
    // (10,20), size 32 and the clip starting at (12,25), the index is (25-20)*32 + 12-10 = 162.
    const int first = (dab_.clip.y0 - dab_.box.y0) * dab_.size + dab_.clip.x0 - dab_.box.x0;
    TipStrengthRows in;
    in.mask = dab_.mask + first;
    in.mask_step = dab_.size;
    // Without scaling by the tip, every row reads one shared full-strength row.
    if (!plan_.scale_by_tip) {
        in.shaped = full_strength_row().data();
    } else if (plan_.shape_picture) {
        // Gives one past the last tip index the rows read. For example, with first 162, 3 rows,
        // size 32 and 20 pixels, that is 162 + 64 + 20 = 246, so the tip must hold at least 246
        // bytes to be read in place.
        const std::size_t last = static_cast<std::size_t>(first + (rows - 1) * dab_.size + count_);
        if (scaled_tip_.size() >= last) {
            in.shaped = scaled_tip_.data() + first;
            in.shaped_step = dab_.size;
        } else {
            // Without a loaded tip picture these shapes paint nothing.
            std::uint8_t* tips = scratch_.dab_tips.data();
            // A tip that is too short is copied into scratch rows kind_row_room apart, and 0 is
            // written for every index past its end.
            for (int r = 0; r < rows; ++r)
                for (int k = 0; k < count_; ++k) {
                    const auto i = static_cast<std::size_t>(first + r * dab_.size + k);
                    tips[r * kind_row_room + k] = i < scaled_tip_.size() ? scaled_tip_[i] : 0;
                }
            in.shaped = tips;
            in.shaped_step = kind_row_room;
        }
    }
    const PaperPlan& p = plan_.paper;
    // Grain is passed only when it is on. The paper is passed when either its texture or its tone
    // is on, and null tells the loop to skip it.
    in.grain = p.grain_on ? p.grain : nullptr;
    in.paper = p.texture_on || p.tone ? p.paper : nullptr;
    in.x = dab_.clip.x0;
    in.y = dab_.clip.y0;
    // The masks and strengths of all rows go to scratch, with rows kind_row_room apart, where
    // start_row finds them again.
    in.mask_out = scratch_.dab_masks.data();
    in.out = scratch_.dab_strengths.data();
    in.count = count_;
    in.rows = rows;
    loops_.strength(strength_, in);
}

// y must lie in [clip.y0, clip.y1). first_ indexes the stamp buffer, and pixels_ is the target
// pixel at the clip's left edge.
void KindRowPainter::start_row(int y) {
    y_ = y;
    first_ = (y - dab_.box.y0) * dab_.size + dab_.clip.x0 - dab_.box.x0;
    pixels_ = access_.at(dab_.clip.x0, y);
    const auto at = static_cast<std::size_t>(y - dab_.clip.y0) * kind_row_room;
    mask_row_ = scratch_.dab_masks.data() + at;
    strength_row_ = scratch_.dab_strengths.data() + at;
}

void KindRowPainter::fill_current() {
    if (colour_row_ == colour_.data()) return;  // every row has the same
    const Rgba& c = plan_.colour;
    const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                   static_cast<std::uint8_t>(c.b), static_cast<std::uint8_t>(c.a)};
    fill_pixels(colour_.data(), 0, count_, pixel);
    colour_row_ = colour_.data();
}

bool KindRowPainter::fill_copy(const CopyReader& reader) {
    const LayerTarget& t = dab_.target;
    // Source rows above or below the reader are clamped to its first or last row.
    const int sy = std::clamp(y_ + reader.dy, 0, reader.height - 1);
    // Copying from the painted row itself, from the left: each pixel would take pixels the same
    // row has just painted.
    if (reader.pixels == t.layer->pixels.bytes.data() && sy == y_ + dab_.oy + t.offset_y &&
        reader.dx < dab_.ox + t.offset_x)
        return false;
    const std::uint8_t* row = reader.pixels + 4 * static_cast<std::size_t>(sy) * reader.width;
    const int x0 = dab_.clip.x0 + reader.dx;  // the source column of the row's first pixel
    // When the whole span lies inside the source row, the colour is read in place and nothing is
    // copied.
    if (x0 >= 0 && x0 + count_ <= reader.width) {
        colour_row_ = row + 4 * x0;
        return true;
    }
    // Columns past an edge read the edge.
    const int inside_from = std::clamp(-x0, 0, count_);
    // The max keeps the copy length from going negative when the span starts past the right edge.
    // In that case every slot takes the last column.
    const int inside_to = std::max(inside_from, std::clamp(reader.width - x0, 0, count_));
    fill_pixels(colour_.data(), 0, inside_from, row);
    std::memcpy(colour_.data() + 4 * inside_from, row + 4 * (x0 + inside_from),
                4 * static_cast<std::size_t>(inside_to - inside_from));
    fill_pixels(colour_.data(), inside_to, count_, row + 4 * (reader.width - 1));
    colour_row_ = colour_.data();
    return true;
}

void KindRowPainter::prepare_relief(const ReliefColour& relief) {
    // The plane is one pixel wider on each side and one row taller above and below the clip, so
    // the 3x3 kernel has neighbours at the clip's edges.
    const int stride = count_ + 2, rows = dab_.clip.y1 - dab_.clip.y0 + 2;
    std::uint8_t* plane = scratch_.filter_planes.data();
    const bool same = identity_map(relief.kernel);
    for (int r = 0; r < rows; ++r) {
        std::uint8_t* out = plane + r * stride;
        const int y = dab_.clip.y0 - 1 + r;
        if (relief.alpha_samples) {
            const DabNeighbourhood& around = relief.around;
            const std::uint8_t* in =
                around.pixels + 4 * ((y - around.y0) * around.stride + (dab_.clip.x0 - 1 - around.x0)) + 3;
            for (int k = 0; k < stride; ++k) out[k] = in[4 * k];
        } else {
            // At most one wrap: a dab row is shorter than the texture.
            const TextureRow paper = texture_row(relief.paper, dab_.clip.x0 - 1, y);
            // The copy is split where the row index reaches 128, and the remaining bytes are taken
            // from the start of the texture row.
            const int first = std::min(stride, 128 - paper.from);
            std::memcpy(out, paper.row + paper.from, static_cast<std::size_t>(first));
            std::memcpy(out + first, paper.row, static_cast<std::size_t>(stride - first));
        }
        // Each sample is remapped through the kernel's sample_map unless that map is the identity.
        if (!same)
            for (int k = 0; k < stride; ++k) out[k] = relief.kernel.sample_map[out[k]];
    }
}

void KindRowPainter::prepare_filter_test(const FilterTestColour& filter) {
    const int stride = count_ + 2, rows = dab_.clip.y1 - dab_.clip.y0 + 2;
    // There are four planes, one per channel, laid out plane_size bytes apart. fill_filter_test
    // must compute the same size.
    const std::size_t plane_size = static_cast<std::size_t>(stride) * rows;
    const DabNeighbourhood& around = filter.around;
    const bool same = identity_map(filter.kernel);
    std::uint8_t* planes = scratch_.filter_planes.data();
    for (int r = 0; r < rows; ++r) {
        const int y = dab_.clip.y0 - 1 + r;
        const std::uint8_t* in =
            around.pixels + 4 * ((y - around.y0) * around.stride + (dab_.clip.x0 - 1 - around.x0));
        const std::size_t at = static_cast<std::size_t>(r) * stride;
        // Splits each of the stride pixels of one bordered target row into its four channel
        // planes.
        loops_.planes(in, stride,
                      {planes + at, planes + plane_size + at, planes + 2 * plane_size + at,
                       planes + 3 * plane_size + at});
    }
    if (same) return;
    // The alpha plane alone when every channel samples the alpha.
    for (int c = filter.alpha_samples ? 3 : 0; c < 4; ++c)
        for (std::size_t i = 0; i < plane_size; ++i) {
            std::uint8_t& v = planes[c * plane_size + i];
            v = filter.kernel.sample_map[v];
        }
}

// plane_row is the bordered plane row just above the current clip row. Starting there, the three
// rows passed are the rows above, at and below it. The responses for each channel go to responses_
// at offsets kind_row_room apart.
void KindRowPainter::filter_colour(const FilterKernel& kernel, const FilterPixelRule& rule, int plane_row,
                                   std::array<const std::uint8_t*, 4> planes, bool shared) {
    const int stride = count_ + 2;
    std::array<const std::int32_t*, 4> responses{};
    for (int c = shared ? 3 : 0; c < 4; ++c) {
        const std::uint8_t* top = planes[c] + plane_row * stride;
        FilterResponseRow row{{top, top + stride, top + 2 * stride},
                              &kernel.weights,
                              kernel.divisor,
                              responses_.data() + c * kind_row_room,
                              count_};
        loops_.response(row);
        responses[c] = row.out;
    }
    // In shared mode only the alpha response is computed, and all four channels then point to it.
    if (shared) responses[0] = responses[1] = responses[2] = responses[3];
    FilterFinishConstants k;
    k.invert = rule.invert;
    k.grey = rule.grey;
    k.own_base = rule.own_base;
    k.paper = rule.paper;
    k.fold = kernel.fold;
    k.base = rule.base;
    k.density = rule.density;
    // Writes the filtered colour into colour_, reading the row's target pixels through pixels_.
    loops_.filter_colour(k, pixels_, responses, colour_.data(), count_);
    colour_row_ = colour_.data();
}

void KindRowPainter::fill_relief(const ReliefColour& relief) {
    const std::uint8_t* plane = scratch_.filter_planes.data();
    // The relief has a single plane, so it is passed four times with shared set, and one response
    // serves every channel.
    filter_colour(relief.kernel, relief.rule, y_ - dab_.clip.y0, {plane, plane, plane, plane}, true);
}

void KindRowPainter::fill_filter_test(const FilterTestColour& filter) {
    const std::size_t plane_size =
        static_cast<std::size_t>(count_ + 2) * static_cast<std::size_t>(dab_.clip.y1 - dab_.clip.y0 + 2);
    const std::uint8_t* planes = scratch_.filter_planes.data();
    filter_colour(filter.kernel, filter.rule, y_ - dab_.clip.y0,
                  {planes, planes + plane_size, planes + 2 * plane_size, planes + 3 * plane_size},
                  filter.alpha_samples);
}

namespace {

// A row with its first and last pixel repeated once more on either side.
using PaddedRow = std::array<std::uint8_t, 4 * (kind_row_room + 2)>;
// count must be at least 1. The returned pointer skips the left pad, so indexes -1 and count both
// read the repeated edge pixels.
const std::uint8_t* padded_row(const std::uint8_t* row, int count, PaddedRow& room) {
    std::memcpy(room.data(), row, 4);
    std::memcpy(room.data() + 4, row, 4 * static_cast<std::size_t>(count));
    std::memcpy(room.data() + 4 * (count + 1), row + 4 * (count - 1), 4);
    return room.data() + 4;
}

}  // namespace

void KindRowPainter::paint_lens() {
    LensDab d;
    d.pixels = access_.at(dab_.clip.x0, dab_.clip.y0);
    // Gives the byte distance between two target rows.
    d.pixel_step = access_.at(dab_.clip.x0, dab_.clip.y0 + 1) - d.pixels;
    d.stamp = dab_.stamp + 4 * static_cast<std::ptrdiff_t>((dab_.clip.y0 - dab_.box.y0) * dab_.size +
                                                           dab_.clip.x0 - dab_.box.x0);
    d.stamp_step = 4 * static_cast<std::ptrdiff_t>(dab_.size);
    d.masks = scratch_.dab_masks.data();
    d.strengths = scratch_.lens_strengths.data();
    d.sums = scratch_.lens_sums.data();
    d.count = count_;
    d.rows = dab_.clip.y1 - dab_.clip.y0;
    // Two padded buffers take turns. Row r stays in padded[r % 2] while row r+1 is written into
    // the other buffer. So at r=1, padded[0] is overwritten only after row 0 is no longer read.
    alignas(64) std::array<PaddedRow, 2> padded{};
    const std::uint8_t* row = padded_row(d.pixels, count_, padded[0]);
    for (int r = 0; r < d.rows; ++r) {
        start_row(dab_.clip.y0 + r);
        const auto at = static_cast<std::size_t>(r) * kind_row_room;
        loops_.lens_strengths(paint_, pixels_, strength_row_, count_,
                              scratch_.lens_strengths.data() + 4 * at);
        const std::uint8_t* below =
            r + 1 < d.rows ? padded_row(pixels_ + d.pixel_step, count_, padded[(r + 1) % 2]) : nullptr;
        loops_.lens_sums(row, below, count_, d.in_row(r), scratch_.lens_sums.data() + 4 * at);
        row = below;
    }
    // Runs only after every row's strengths and sums are laid out, because it paints all rows in
    // one call.
    loops_.lens(paint_, d);
}

void KindRowPainter::paint_row() {
    const KindPaintRow row{
        mask_row_, strength_row_, colour_row_, pixels_, dab_.stamp + 4 * static_cast<std::ptrdiff_t>(first_),
        count_};
    // The blend loop is chosen by indexing with plan_.blend. A fill must have set colour_row_ for
    // this row beforehand.
    loops_.paint[static_cast<std::size_t>(plan_.blend)](paint_, row);
}

}  // namespace tav
