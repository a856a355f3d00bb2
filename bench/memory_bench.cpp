// The memory one 6000 x 8400 window with its layer holds: every byte the engine allocates to
// make a window for new data (which gets its layer and a first composite of the canvas), counted
// by this program's own operator new, per canvas pixel.
// Counters: bytes_per_pixel (held afterwards), peak_bytes_per_pixel (the most held on the way),
// and the share of the picture, the layer, the undo buffer and the composite buffer.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "image/window_setup.hpp"

namespace {

std::atomic<std::int64_t> held{0};
std::atomic<std::int64_t> peak{0};

void* counted(void* p) {
    if (!p) throw std::bad_alloc();
    const std::int64_t now = held += static_cast<std::int64_t>(malloc_usable_size(p));
    for (std::int64_t seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return p;
}

void uncounted(void* p) {
    if (p) held -= static_cast<std::int64_t>(malloc_usable_size(p));
    std::free(p);
}

constexpr int width = 6000;
constexpr int height = 8400;

void BM_WindowWithLayer(benchmark::State& state) {
    for (auto _ : state) {
        auto image = std::make_unique<tav::ImageState>();
        tav::CBitmapDoc doc;
        tav::CBitmapView view;
        view.document = &doc;
        const std::int64_t before = held;
        peak = before;
        if (tav::set_up_image_window(*image, {tav::WindowSource::new_data, width, height}, view) !=
                tav::WindowResult::created ||
            image->layer_table.find_layer(view.window_id) == 0) {
            state.SkipWithError("the window with its layer could not be made");
            return;
        }
        constexpr double pixels = static_cast<double>(width) * height;
        const auto per_pixel = [&](std::size_t bytes) { return static_cast<double>(bytes) / pixels; };
        state.counters["bytes_per_pixel"] = static_cast<double>(held - before) / pixels;
        state.counters["peak_bytes_per_pixel"] = static_cast<double>(peak - before) / pixels;
        // Where they go, so that a figure above the floor says which buffer to look at.
        const tav::LayerTable& table = image->layer_table;
        state.counters["picture"] = per_pixel(doc.dib.block().capacity());
        state.counters["layer"] =
            per_pixel(table.layer_at(table.find_layer(view.window_id))->pixels.bytes.capacity());
        state.counters["undo"] = per_pixel(view.undo_buffer.bytes.capacity());
        state.counters["composite"] = per_pixel(table.composite.bytes.capacity());
    }
}
BENCHMARK(BM_WindowWithLayer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t n) {
    return counted(std::malloc(n ? n : 1));
}
void* operator new(std::size_t n, std::align_val_t a) {
    return counted(std::aligned_alloc(
        static_cast<std::size_t>(a),
        (n + static_cast<std::size_t>(a) - 1) / static_cast<std::size_t>(a) * static_cast<std::size_t>(a)));
}
void operator delete(void* p) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::size_t) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    uncounted(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    uncounted(p);
}

BENCHMARK_MAIN();
