// Compositing a full 6000 x 8400 canvas of eight full-size layers in mixed modes, with the base
// layer's alpha masking the others, beside a baseline that only reads the same eight layers once
// and writes the composite once: the memory floor any compositor must pay. Both run on every
// core (argument 0) and on one (argument 1). The ratios of the best runs are printed at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "layers/canvas.hpp"
#include "layers/composite.hpp"
#include "layers/layer_creation.hpp"

namespace {

constexpr int canvas_width = 6000;
constexpr int canvas_height = 8400;

// Best seconds per pass over all repetitions, by thread limit (index 0: all cores, 1: one
// core). Other work on the machine only ever slows a run down, so the best run is the fairest.
double baseline_seconds[2] = {};
double composite_seconds[2] = {};

void keep_best(double& best, double seconds) {
    if (seconds > 0 && (best == 0 || seconds < best)) best = seconds;
}

tav::RgbaBuffer noise(std::uint64_t seed) {
    tav::RgbaBuffer buf(canvas_width, canvas_height);
    std::uint64_t s = seed * 0x9E3779B97F4A7C15ull + 1;
    for (std::size_t i = 0; i + 8 <= buf.bytes.size(); i += 8) {
        s ^= s << 13, s ^= s >> 7, s ^= s << 17;
        std::memcpy(&buf.bytes[i], &s, 8);
    }
    return buf;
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

double seconds_per_iteration(const benchmark::State& state, double total) {
    return state.iterations() ? total / static_cast<double>(state.iterations()) : 0;
}

int threads_for(int max_threads) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return max_threads > 0 ? std::min(cores, max_threads) : cores;
}

// Reads all eight layers row by row and writes one composite row from them.
void read_eight_write_one(tav::LayerTable& t, int max_threads) {
    auto rows = [&](int y0, int y1) {
        const std::size_t row_bytes = 4 * static_cast<std::size_t>(canvas_width);
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* out = t.composite.at(0, y);
            const std::uint8_t* in[8];
            for (int k = 0; k < 8; ++k) in[k] = t.layers[k]->pixels.at(0, y);
            for (std::size_t i = 0; i < row_bytes; ++i)
                out[i] =
                    in[0][i] | in[1][i] | in[2][i] | in[3][i] | in[4][i] | in[5][i] | in[6][i] | in[7][i];
        }
    };
    const int threads = threads_for(max_threads);
    std::vector<std::jthread> helpers;
    for (int k = 1; k < threads; ++k)
        helpers.emplace_back(rows, canvas_height * k / threads, canvas_height * (k + 1) / threads);
    rows(0, canvas_height / threads);
}

void BM_ReadEightLayersWriteOnce(benchmark::State& state) {
    tav::LayerTable& t = eight_layers();
    const int max_threads = static_cast<int>(state.range(0));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        read_eight_write_one(t, max_threads);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(t.composite.bytes.data());
    }
    keep_best(baseline_seconds[max_threads], seconds_per_iteration(state, total));
    state.SetBytesProcessed(state.iterations() * 9 * static_cast<std::int64_t>(t.composite.bytes.size()));
}

void BM_CompositeFullCanvas(benchmark::State& state) {
    tav::LayerTable& t = eight_layers();
    const int max_threads = static_cast<int>(state.range(0));
    double total = 0;
    for (auto _ : state) {
        tav::mark_dirty_all(t);
        const auto start = std::chrono::steady_clock::now();
        tav::composite_dirty(t, tav::identity_correction, {}, max_threads);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(t.composite.bytes.data());
    }
    keep_best(composite_seconds[max_threads], seconds_per_iteration(state, total));
    state.SetBytesProcessed(state.iterations() * 9 * static_cast<std::int64_t>(t.composite.bytes.size()));
    if (baseline_seconds[max_threads] > 0)
        state.counters["x_baseline"] = composite_seconds[max_threads] / baseline_seconds[max_threads];
}

double fastest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// Argument: thread limit, 0 = every core.
BENCHMARK(BM_ReadEightLayersWriteOnce)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_CompositeFullCanvas)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* names[2] = {"all cores", "one core"};
    for (int k = 0; k < 2; ++k)
        if (baseline_seconds[k] > 0 && composite_seconds[k] > 0)
            std::printf(
                "%s, best runs: composite %.1f ms, read-eight-write-one baseline %.1f ms, ratio %.2f\n",
                names[k], composite_seconds[k] * 1e3, baseline_seconds[k] * 1e3,
                composite_seconds[k] / baseline_seconds[k]);
    return 0;
}
