#include "layers/composite.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "layers/composite_rows.hpp"
#include "layers/composite_run.hpp"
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
    BaseMask base_mask;
    std::vector<LayerPass> passes;
};

// Per-thread row buffers.
struct RowScratch {
    std::vector<std::uint8_t> layer_row;
    std::vector<std::uint8_t> weights;  // base mask weights of the composite row
};

RowPlan plan_rows(LayerTable& table, const Rect& rect, const CompositeCorrection& correction) {
    const BaseMask base_mask = base_mask_of(table);
    RowPlan plan{table.base_layer(), &table.composite, rect, &correction, base_mask, {}};
    for (int position = 2; position <= table.count(); ++position) {
        const CLayer2& layer = *table.layer_at(position);
        const LayerBlend blend = blend_of(layer);
        LayerPass pass{&layer, layer_span(layer, rect)};
        if (!layer_contributes(blend) || pass.span.empty()) continue;
        pass.needs_copy = blend.colour_correct == 1 || layer.tone_mode == 2;
        pass.row_blend = row_blend_for(blend, base_mask, blend.colour_correct == 1);
        plan.passes.push_back(pass);
    }
    return plan;
}

// Copies the base row in pieces, fetching the next base and composite rows meanwhile: the
// processor's own prefetcher loses track at every row start of every layer.
void copy_row_fetching_next(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes, const std::uint8_t* next_from,
                            const std::uint8_t* next_to) {
    constexpr std::size_t piece = 1024;
    for (std::size_t at = 0; at < bytes; at += piece) {
        const std::size_t n = std::min(piece, bytes - at);
        for (std::size_t line = 0; line < n; line += 64) {
            __builtin_prefetch(next_from + at + line, 0, 2);
        }
        std::memcpy(to + at, from + at, n);
    }
}

void base_row(const RowPlan& plan, int y) {
    const int x0 = plan.rect.x0, count = plan.rect.x1 - x0;
    std::uint8_t* row = plan.composite->at(x0, y);
    const int next_y = y + 1 < plan.rect.y1 ? y + 1 : y;
    copy_row_fetching_next(row, plan.base->pixels.at(x0, y), 4 * static_cast<std::size_t>(count),
                           plan.base->pixels.at(x0, next_y), plan.composite->at(x0, next_y));
    if (plan.base->colour_correct == 1)
        for (int i = 0; i < count; ++i) correct_base_pixel(row + 4 * i, *plan.correction);
    if (plan.base->tone_mode == 2) convert_by_tone_engine(*plan.base, x0, y, row, count);
}

void layer_row(const RowPlan& plan, const LayerPass& pass, int y, RowScratch& scratch) {
    const CLayer2& layer = *pass.layer;
    const int count = pass.span.x1 - pass.span.x0;
    const int lx = pass.span.x0 - layer.origin_x, ly = y - layer.origin_y;
    const std::uint8_t* source = layer.pixels.at(lx, ly);
    if (pass.needs_copy) {
        std::uint8_t* copy = scratch.layer_row.data();
        std::memcpy(copy, source, 4 * static_cast<std::size_t>(count));
        if (layer.tone_mode == 2) convert_by_tone_engine(layer, lx, ly, copy, count);
        if (layer.colour_correct == 1) correct_layer_row(copy, count, blend_of(layer).density, *plan.correction);
        source = copy;
    }
    const std::uint8_t* weights = scratch.weights.data() + 4 * static_cast<std::size_t>(pass.span.x0 - plan.rect.x0);
    const std::uint8_t* next_row = ly + 1 < layer.pixels.height ? layer.pixels.at(lx, ly + 1) : nullptr;
    blend_layer_row(plan.composite->at(pass.span.x0, y), source, weights, count, pass.row_blend, next_row);
}

// All passes of one canvas row, so the composite row stays in cache while every layer goes over it.
void composite_row(const RowPlan& plan, int y, RowScratch& scratch) {
    base_row(plan, y);
    if (plan.base_mask.on && !plan.passes.empty())
        base_mask_row(plan.composite->at(plan.rect.x0, y), scratch.weights.data(), plan.rect.x1 - plan.rect.x0,
                      plan.base_mask);
    for (const LayerPass& pass : plan.passes)
        if (y >= pass.span.y0 && y < pass.span.y1) layer_row(plan, pass, y, scratch);
}

constexpr int rows_per_band = 8;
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
void run_rows(const RowPlan& plan, double position_per_row, const CompositeProgress& progress, int max_threads) {
    const int rows = plan.rect.y1 - plan.rect.y0;
    const int bands = (rows + rows_per_band - 1) / rows_per_band;
    const std::size_t scratch_bytes = 4 * static_cast<std::size_t>(plan.rect.x1 - plan.rect.x0);
    std::atomic<int> next_band{0}, rows_done{0};

    auto work = [&](bool reports) {
        RowScratch scratch{std::vector<std::uint8_t>(scratch_bytes), std::vector<std::uint8_t>(scratch_bytes)};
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

    std::vector<std::jthread> helpers;
    for (int t = 1; t < thread_count_for(plan, max_threads); ++t) helpers.emplace_back(work, false);
    work(true);
}

}  // namespace

std::optional<Rect> composite_rect(LayerTable& table, int x0, int y0, int x1, int y1,
                                   const CompositeCorrection& correction, const CompositeProgress& progress,
                                   int max_threads) {
    const std::optional<CompositeRun> run = begin_composite(table, x0, y0, x1, y1);
    if (!run) return std::nullopt;
    if (progress) progress(0);
    if (!run->rect.empty()) {
        const RowPlan plan = plan_rows(table, run->rect, correction);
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
