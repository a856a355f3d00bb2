// Compositing a full 6000 x 8400 canvas of eight full-size layers in mixed modes, with the base
// layer's alpha masking the others, beside the memory floor any compositor must pay (reading the
// same eight layers once and writing the composite once) and, when built with pixman, pixman's
// chain of OVER operations over the same layer bytes. Argument: threads (1 or 2), each row band
// on its own thread; the figures of two threads are set against the floor and the peer on two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "cores_busy.hpp"
#include "layers/canvas.hpp"
#include "layers/composite.hpp"
#include "layers/layer_creation.hpp"
#include "noise_layer.hpp"
#include "ratio_report.hpp"

#ifdef TAV0_PEER_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int canvas_width = 6000;
constexpr int canvas_height = 8400;

tav::RgbaBuffer noise(std::uint64_t seed) {
    return tav::bench::noise(canvas_width, canvas_height, seed);
}

tav::LayerTable& eight_layers() {
    static tav::LayerTable table = [] {
        tav::LayerTable t;
        using M = tav::MaskMode;
        using C = tav::CompositeMode;
        struct {
            M mask_mode;
            C composite_mode;
            int density;
        } options[] = {{M::alpha, C::alpha, 255},
                       {M::alpha, C::alpha, 255},
                       {M::inverted, C::black_subtract, 200},
                       {M::none, C::white_add, 255},
                       {M::alpha, C::black_cut, 128},
                       {M::alpha, C::white_cut, 255},
                       {M::inverted, C::alpha, 255},
                       {M::alpha, C::black_cut, 90}};
        for (int k = 0; k < 8; ++k) {
            const tav::LayerOptions o{tav::to_int(options[k].mask_mode),
                                      tav::to_int(options[k].composite_mode), 0, options[k].density};
            tav::create_layer_from_window(t, noise(k + 1), {nullptr, k, "layer", 0, 0}, o);
        }
        tav::update_base_mask(t, -1);
        t.composite_on = 1;
        tav::ensure_composite_buffer(t);
        return t;
    }();
    return table;
}

// Runs rows(y0, y1) over equal row bands of the canvas, one band per thread.
template <class Rows>
void on_bands(int threads, const Rows& rows) {
    std::vector<std::jthread> helpers;
    for (int k = 1; k < threads; ++k)
        helpers.emplace_back(rows, canvas_height * k / threads, canvas_height * (k + 1) / threads);
    rows(0, canvas_height / threads);
}

template <class Work>
void time_passes(benchmark::State& state, const Work& work) {
    const tav::bench::CoresBusy busy;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetBytesProcessed(state.iterations() * 9 * std::int64_t{4} * canvas_width * canvas_height);
    state.counters["cores_busy"] = busy.value();
}

// Reads all eight layers row by row and writes one composite row from them. Built also for the
// wider vectors of newer processors, picked at run time, so that the floor is this machine's.
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) void read_eight_write_one(
    tav::LayerTable& t, int y0, int y1) {
    const std::size_t row_bytes = 4 * static_cast<std::size_t>(canvas_width);
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* out = t.composite.at(0, y);
        const std::uint8_t* in[8];
        for (int k = 0; k < 8; ++k) in[k] = t.layers[k]->pixels.at(0, y);
        for (std::size_t i = 0; i < row_bytes; ++i)
            out[i] = in[0][i] | in[1][i] | in[2][i] | in[3][i] | in[4][i] | in[5][i] | in[6][i] | in[7][i];
    }
}

void BM_ReadEightLayersWriteOnce(benchmark::State& state) {
    tav::LayerTable& t = eight_layers();
    const auto rows = [&](int y0, int y1) { read_eight_write_one(t, y0, y1); };
    time_passes(state, [&] {
        on_bands(static_cast<int>(state.range(0)), rows);
        benchmark::DoNotOptimize(t.composite.bytes.data());
    });
}

void BM_CompositeFullCanvas(benchmark::State& state) {
    tav::LayerTable& t = eight_layers();
    const int threads = static_cast<int>(state.range(0));
    const tav::bench::CoresBusy busy;
    for (auto _ : state) {
        tav::mark_dirty_all(t);
        const auto start = std::chrono::steady_clock::now();
        tav::composite_dirty(t, tav::identity_correction, {}, threads);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(t.composite.bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * 9 * static_cast<std::int64_t>(t.composite.bytes.size()));
    state.counters["cores_busy"] = busy.value();
}

#ifdef TAV0_PEER_PIXMAN
// pixman's OVER chain: the bottom layer copied into the destination, then each of the seven
// others laid over it, the way a compositor built on pixman draws a layer stack. It goes through
// the stack 32 rows at a time, so the destination rows stay in cache and the layers are read once,
// as ours are; eight passes over the whole canvas would pay eight trips through memory instead.
// pixman takes the bytes as premultiplied RGBA; the noise is not, which changes no cost. It does
// less than ours: no masks, no modes other than OVER.
void BM_PixmanOverChain(benchmark::State& state) {
    tav::LayerTable& t = eight_layers();
    const int stride = 4 * canvas_width;
    static tav::RgbaBuffer out(canvas_width, canvas_height);
    const auto image = [&](tav::RgbaBuffer& b) {
        return pixman_image_create_bits(PIXMAN_a8b8g8r8, canvas_width, canvas_height,
                                        reinterpret_cast<std::uint32_t*>(b.bytes.data()), stride);
    };
    pixman_image_t* dst = image(out);
    std::vector<pixman_image_t*> src;
    for (int k = 0; k < 8; ++k) src.push_back(image(t.layers[k]->pixels));
    const auto rows = [&](int y0, int y1) {
        for (int y = y0; y < y1; y += 32) {
            const int h = std::min(32, y1 - y);
            for (int k = 0; k < 8; ++k)
                pixman_image_composite32(k == 0 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, src[k], nullptr, dst, 0, y,
                                         0, 0, 0, y, canvas_width, h);
        }
    };
    time_passes(state, [&] {
        on_bands(static_cast<int>(state.range(0)), rows);
        benchmark::DoNotOptimize(out.bytes.data());
    });
    for (pixman_image_t* s : src) pixman_image_unref(s);
    pixman_image_unref(dst);
}
BENCHMARK(BM_PixmanOverChain)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
#endif

BENCHMARK(BM_ReadEightLayersWriteOnce)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_CompositeFullCanvas)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

std::string name(const char* benchmark, int threads) {
    return std::string(benchmark) + "/threads:" + std::to_string(threads) + "/manual_time";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int threads : {1, 2}) {
        pairs.emplace_back(name("BM_CompositeFullCanvas", threads),
                           name("BM_ReadEightLayersWriteOnce", threads));
        pairs.emplace_back(name("BM_CompositeFullCanvas", threads), name("BM_PixmanOverChain", threads));
    }
    return tav::bench::run_with_ratios(argc, argv, std::move(pairs));
}
