#include "layers/composite.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "layers/composite_rows.hpp"
#include "layers/composite_run.hpp"
#include "layers/correction_rows.hpp"
#include "layers/pixel_blend.hpp"
#include "layers/tone_hook.hpp"

namespace tav {

namespace {

// One layer's share of the run, decided before the rows start.
struct LayerPass {
    const CLayer2* layer = nullptr;
    Rect span;
    RowBlend row_blend;
    bool needs_copy = false;  // tone or colour correction change the layer row before it mixes
};

struct RowPlan {
    const CLayer2* base = nullptr;
    RgbaBuffer* composite = nullptr;
    Rect rect;
    const CompositeCorrection* correction = nullptr;
    CorrectionLanes correction_lanes;
    BaseMask base_mask;
    std::vector<LayerPass> passes;
    const RowKernels* kernels = &best_row_kernels();
    const ToneEngine* tones = nullptr;
};

// The canvas pixels of one row worked on together: few enough that the composite piece, its
// base mask weights and the layer piece stay in the first-level cache while every layer goes
// over them.
constexpr int piece_width = 2048;

// Per-thread buffers for one row piece.
struct RowScratch {
    std::vector<std::uint16_t> work = std::vector<std::uint16_t>(work_row_size(piece_width));
    std::vector<std::uint16_t> weights =
        std::vector<std::uint16_t>(weight_row_size(piece_width));  // base mask
    std::vector<std::uint8_t> layer_row =
        std::vector<std::uint8_t>(4 * piece_width);  // a corrected layer row
    std::vector<const LayerPass*> passes;            // the layers that reach this row
};

RowPlan plan_rows(LayerTable& table, const Rect& rect, const CompositeCorrection& correction,
                  const RowKernels& kernels) {
    const BaseMask base_mask = base_mask_of(table);
    RowPlan plan{table.base_layer(), &table.composite, rect, &correction, {}, base_mask, {},
                 &kernels,           &table.tones};
    bool corrects = plan.base->colour_correct == 1;
    for (int position = 2; position <= table.count(); ++position) {
        const CLayer2& layer = *table.layer_at(position);
        const LayerBlend blend = blend_of(layer);
        LayerPass pass{&layer, layer_span(layer, rect)};
        if (!layer_contributes(blend) || pass.span.empty()) continue;
        pass.needs_copy = blend.colour_correct == 1 || layer.tone_mode == 2;
        pass.row_blend = row_blend_for(blend, base_mask, blend.colour_correct == 1);
        plan.passes.push_back(pass);
        corrects |= blend.colour_correct == 1;
    }
    // The lookup tables are laid out only for a composite that uses them.
    if (corrects) plan.correction_lanes = correction_lanes(correction);
    return plan;
}

struct RowPiece {
    int y = 0;
    int x0 = 0, x1 = 0;
};

void base_piece(const RowPlan& plan, const RowPiece& piece) {
    const int count = piece.x1 - piece.x0;
    const std::size_t bytes = 4 * static_cast<std::size_t>(count);
    std::uint8_t* out = plan.composite->at(piece.x0, piece.y);
    // The processor's own prefetcher loses track at every row start of every layer, so the next
    // row is fetched while this one is worked on.
    const int next_y = piece.y + 1 < plan.rect.y1 ? piece.y + 1 : piece.y;
    const std::uint8_t* next_in = plan.base->pixels.at(piece.x0, next_y);
    const std::uint8_t* next_out = plan.composite->at(piece.x0, next_y);
    for (std::size_t line = 0; line < bytes; line += 64) {
        __builtin_prefetch(next_in + line, 0, 2);
        __builtin_prefetch(next_out + line, 1, 2);
    }
    std::memcpy(out, plan.base->pixels.at(piece.x0, piece.y), bytes);
    if (plan.base->colour_correct == 1) correct_row(out, out, count, 255, plan.correction_lanes);
    if (plan.base->tone_mode == 2)
        convert_by_tone_engine(*plan.base, *plan.tones, piece.x0, piece.y, out, count);
}

void layer_piece(const RowPlan& plan, const LayerPass& pass, const RowPiece& piece, RowScratch& scratch) {
    const int x0 = std::max(piece.x0, pass.span.x0), x1 = std::min(piece.x1, pass.span.x1);
    if (x0 >= x1) return;
    const CLayer2& layer = *pass.layer;
    const int count = x1 - x0;
    const int lx = x0 - layer.origin_x, ly = piece.y - layer.origin_y;
    const std::uint8_t* source = layer.pixels.at(lx, ly);
    if (pass.needs_copy) {
        std::uint8_t* copy = scratch.layer_row.data();
        const std::uint8_t* from = source;
        if (layer.tone_mode == 2) {
            std::memcpy(copy, source, 4 * static_cast<std::size_t>(count));
            convert_by_tone_engine(layer, *plan.tones, lx, ly, copy, count);
            from = copy;
        }
        if (layer.colour_correct == 1)
            correct_row(from, copy, count, blend_of(layer).density, plan.correction_lanes);
        source = copy;
    }
    const std::uint8_t* next_row = ly + 1 < layer.pixels.height ? layer.pixels.at(lx, ly + 1) : source;
    plan.kernels->blend_layer_row(scratch.work.data(), scratch.weights.data(), x0 - piece.x0, x1 - piece.x0,
                                  source, next_row, pass.row_blend);
}

// Base, base mask and every layer over one piece, then the next piece of the row.
void composite_row(const RowPlan& plan, int y, RowScratch& scratch) {
    std::vector<const LayerPass*>& passes = scratch.passes;
    passes.clear();
    for (const LayerPass& pass : plan.passes)
        if (y >= pass.span.y0 && y < pass.span.y1) passes.push_back(&pass);
    for (int x = plan.rect.x0; x < plan.rect.x1; x += piece_width) {
        const RowPiece piece{y, x, std::min(x + piece_width, plan.rect.x1)};
        const int count = piece.x1 - piece.x0;
        base_piece(plan, piece);
        if (passes.empty()) continue;
        std::uint8_t* composite = plan.composite->at(piece.x0, y);
        plan.kernels->load_work_row(composite, scratch.work.data(), scratch.weights.data(), count,
                                    plan.base_mask);
        for (const LayerPass* pass : passes) layer_piece(plan, *pass, piece, scratch);
        plan.kernels->store_work_row(scratch.work.data(), composite, count);
    }
}

constexpr int rows_per_band = 32;
constexpr long long work_per_thread = 1 << 18;  // pixel passes; below this a thread costs more than it saves

int thread_count_for(const RowPlan& plan, int max_threads) {
    const long long width = plan.rect.x1 - plan.rect.x0, rows = plan.rect.y1 - plan.rect.y0;
    const long long work = width * rows * static_cast<long long>(1 + plan.passes.size());
    const long long by_work = work / work_per_thread;
    const long long by_rows = (rows + rows_per_band - 1) / rows_per_band;
    long long cores = std::max(1u, std::thread::hardware_concurrency());
    if (max_threads > 0) cores = std::min<long long>(cores, max_threads);
    return static_cast<int>(std::max(1LL, std::min({by_work, by_rows, cores})));
}

// Threads take bands of rows in turn. Each pixel depends only on its own inputs, so the split
// cannot change the result. Only the calling thread reports progress.
void run_rows(const RowPlan& plan, double position_per_row, const CompositeProgress& progress,
              int max_threads) {
    const int rows = plan.rect.y1 - plan.rect.y0;
    const int bands = (rows + rows_per_band - 1) / rows_per_band;
    std::atomic<int> next_band{0}, rows_done{0};

    auto work = [&](bool reports) {
        RowScratch scratch;
        for (int band; (band = next_band.fetch_add(1, std::memory_order_relaxed)) < bands;) {
            const int y0 = plan.rect.y0 + band * rows_per_band;
            const int y1 = std::min(y0 + rows_per_band, plan.rect.y1);
            for (int y = y0; y < y1; ++y) {
                composite_row(plan, y, scratch);
                const int done = rows_done.fetch_add(1, std::memory_order_relaxed) + 1;
                if (reports && progress) progress(position_per_row * done);
            }
        }
    };

    const int threads = thread_count_for(plan, max_threads);
    {
        std::vector<std::jthread> helpers;
        for (int t = 1; t < threads; ++t) helpers.emplace_back(work, false);
        work(true);
    }
    // The last rows may have been a helper's.
    if (threads > 1 && progress) progress(position_per_row * rows);
}

}  // namespace

std::optional<Rect> composite_rect(LayerTable& table, int x0, int y0, int x1, int y1,
                                   const CompositeCorrection& correction, const CompositeProgress& progress,
                                   int max_threads, const RowKernels* kernels) {
    const std::optional<CompositeRun> run = begin_composite(table, x0, y0, x1, y1);
    if (!run) return std::nullopt;
    if (progress) progress(0);
    if (!run->rect.empty()) {
        const RowPlan plan = plan_rows(table, run->rect, correction, kernels ? *kernels : best_row_kernels());
        run_rows(plan, run->progress_step * table.count(), progress, max_threads);
    }
    finish_composite(table);
    return run->rect;
}

std::optional<Rect> composite_dirty(LayerTable& table, const CompositeCorrection& correction,
                                    const CompositeProgress& progress, int max_threads) {
    const Rect r = table.dirty_rect;
    return composite_rect(table, r.x0, r.y0, r.x1, r.y1, correction, progress, max_threads);
}

}  // namespace tav
