// The filter panel's run over a 4000 x 4000 window with a layer, beside, in the same run: a plain
// 3 x 3 integer convolution of the same RGBA bytes (nine weighted bytes per channel, divide,
// clamp, write) with the run's weights and divisor as variables; the same loop with them as
// constants and 16-bit sums, which the compiler vectorises; and a memcpy of the layer's bytes,
// the floor. The filter also draws every result into the window picture; the convolutions only
// write their own buffer. Argument: 0 blur ("ぼかし"), 1 the start filter ("ﾚﾘｰﾌ"); the filter and
// the memcpy run on two threads (threads:2) and on one (threads:1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "filter/filter_presets.hpp"
#include "filter/filter_rect.hpp"
#include "ratio_report.hpp"

namespace {

constexpr int side = 4000;

struct Window {
    tav::CDIB picture;
    tav::CLayer2 layer{side, side, 1};
    Window() {
        picture.create(side, side, tav::Background::white, {});
        std::uint64_t s = 0x9E3779B97F4A7C15ull;
        for (std::size_t i = 0; i + 8 <= layer.pixels.bytes.size(); i += 8) {
            s ^= s << 13, s ^= s >> 7, s ^= s << 17;
            std::memcpy(&layer.pixels.bytes[i], &s, 8);
        }
    }
};

Window& window() {
    static Window w;
    return w;
}

tav::FilterSettings filter(int which) {
    tav::FilterSettings s;
    if (which == 0) tav::apply_filter_preset(s, 0);
    return s;
}

void BM_FilterRect(benchmark::State& state) {
    Window& w = window();
    tav::FilterSettings s = filter(static_cast<int>(state.range(0)));
    const tav::FilterRunTarget target{&w.picture, &w.layer};
    tav::FilterRun run{{0, 0, side, side}};
    run.max_threads = static_cast<int>(state.range(1));
    for (auto _ : state) {
        tav::filter_rect(s, {}, target, run);
        benchmark::DoNotOptimize(w.layer.pixels.bytes.data());
    }
}

// The straightforward loop a careful programmer writes: the nine weights held in locals, one
// flat pass over each row's bytes (every channel alike), divided, clamped; the edge rows and
// columns repeat the nearest pixel.
void convolve_row(const std::uint8_t* r0, const std::uint8_t* r1, const std::uint8_t* r2, std::uint8_t* o,
                  const tav::FilterSettings& s) {
    const int w0 = s.weights[0], w1 = s.weights[1], w2 = s.weights[2], w3 = s.weights[3], w4 = s.weights[4],
              w5 = s.weights[5], w6 = s.weights[6], w7 = s.weights[7], w8 = s.weights[8];
    const int d = s.divisor == 0 ? 1 : s.divisor;
    const auto at = [&](int k) {
        const int l = k < 4 ? k : k - 4, r = k >= 4 * side - 4 ? k : k + 4;
        const int sum = w0 * r0[l] + w1 * r0[k] + w2 * r0[r] + w3 * r1[l] + w4 * r1[k] + w5 * r1[r] +
                        w6 * r2[l] + w7 * r2[k] + w8 * r2[r];
        o[k] = static_cast<std::uint8_t>(std::clamp(s.base[k & 3] + sum / d, 0, 255));
    };
    for (int k = 0; k < 4; ++k) at(k);
    for (int k = 4; k < 4 * side - 4; ++k) {
        const int sum = w0 * r0[k - 4] + w1 * r0[k] + w2 * r0[k + 4] + w3 * r1[k - 4] + w4 * r1[k] +
                        w5 * r1[k + 4] + w6 * r2[k - 4] + w7 * r2[k] + w8 * r2[k + 4];
        o[k] = static_cast<std::uint8_t>(std::clamp(s.base[k & 3] + sum / d, 0, 255));
    }
    for (int k = 4 * side - 4; k < 4 * side; ++k) at(k);
}

void BM_PlainConvolution(benchmark::State& state) {
    Window& w = window();
    const tav::FilterSettings s = filter(static_cast<int>(state.range(0)));
    std::vector<std::uint8_t> out(w.layer.pixels.bytes.size());
    const std::uint8_t* in = w.layer.pixels.bytes.data();
    const std::size_t row = 4 * static_cast<std::size_t>(side);
    for (auto _ : state) {
        for (int y = 0; y < side; ++y)
            convolve_row(in + std::max(y - 1, 0) * row, in + y * row, in + std::min(y + 1, side - 1) * row,
                         out.data() + y * row, s);
        benchmark::DoNotOptimize(out.data());
    }
}

// The loop above with the filter's weights, divisor and base as constants, so that its sums stay
// in 16 bits and the compiler divides by multiplying: what a plain loop can do at best.
template <int Which>
void convolve16_row(const std::uint8_t* r0, const std::uint8_t* r1, const std::uint8_t* r2, std::uint8_t* o) {
    constexpr int blur = Which == 0;
    constexpr std::int16_t w0 = blur ? 1 : -1, w1 = blur ? 1 : -1, w2 = blur ? 1 : 0, w3 = blur ? 1 : -1,
                           w4 = blur ? 1 : 3, w5 = blur ? 1 : 0, w6 = blur ? 1 : 0, w7 = blur ? 1 : 0,
                           w8 = blur ? 1 : 0;
    constexpr std::int16_t d = blur ? 9 : 1, base = blur ? 0 : 127;
    const auto value = [](int sum) {
        const auto v = static_cast<std::int16_t>(base + static_cast<std::int16_t>(sum) / d);
        return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
    };
    const auto at = [&](int k) {
        const int l = k < 4 ? k : k - 4, r = k >= 4 * side - 4 ? k : k + 4;
        o[k] = value(w0 * r0[l] + w1 * r0[k] + w2 * r0[r] + w3 * r1[l] + w4 * r1[k] + w5 * r1[r] +
                     w6 * r2[l] + w7 * r2[k] + w8 * r2[r]);
    };
    for (int k = 0; k < 4; ++k) at(k);
    for (int k = 4; k < 4 * side - 4; ++k)
        o[k] = value(w0 * r0[k - 4] + w1 * r0[k] + w2 * r0[k + 4] + w3 * r1[k - 4] + w4 * r1[k] +
                     w5 * r1[k + 4] + w6 * r2[k - 4] + w7 * r2[k] + w8 * r2[k + 4]);
    for (int k = 4 * side - 4; k < 4 * side; ++k) at(k);
}

void BM_Convolution16(benchmark::State& state) {
    Window& w = window();
    std::vector<std::uint8_t> out(w.layer.pixels.bytes.size());
    const std::uint8_t* in = w.layer.pixels.bytes.data();
    const std::size_t row = 4 * static_cast<std::size_t>(side);
    const auto run = state.range(0) == 0 ? convolve16_row<0> : convolve16_row<1>;
    for (auto _ : state) {
        for (int y = 0; y < side; ++y)
            run(in + std::max(y - 1, 0) * row, in + y * row, in + std::min(y + 1, side - 1) * row,
                out.data() + y * row);
        benchmark::DoNotOptimize(out.data());
    }
}

// The layer's bytes copied once, by one thread or by two, each copying half.
void BM_Memcpy(benchmark::State& state) {
    Window& w = window();
    std::vector<std::uint8_t> out(w.layer.pixels.bytes.size());
    const std::uint8_t* in = w.layer.pixels.bytes.data();
    const std::size_t size = out.size(), half = size / 2;
    for (auto _ : state) {
        if (state.range(0) == 2) {
            std::jthread helper([&] { std::memcpy(out.data() + half, in + half, size - half); });
            std::memcpy(out.data(), in, half);
        } else {
            std::memcpy(out.data(), in, size);
        }
        benchmark::DoNotOptimize(out.data());
    }
}

BENCHMARK(BM_Memcpy)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Convolution16)->ArgName("filter")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainConvolution)
    ->ArgName("filter")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FilterRect)
    ->ArgNames({"filter", "threads"})
    ->Args({0, 2})
    ->Args({0, 1})
    ->Args({1, 2})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return tav::bench::run_with_ratios(
        argc, argv,
        {{"BM_FilterRect/filter:0/threads:1/real_time", "BM_Memcpy/threads:1/real_time"},
         {"BM_FilterRect/filter:0/threads:2/real_time", "BM_Memcpy/threads:2/real_time"},
         {"BM_FilterRect/filter:1/threads:1/real_time", "BM_Memcpy/threads:1/real_time"},
         {"BM_FilterRect/filter:1/threads:2/real_time", "BM_Memcpy/threads:2/real_time"},
         {"BM_FilterRect/filter:0/threads:1/real_time", "BM_FilterRect/filter:0/threads:2/real_time"},
         {"BM_FilterRect/filter:1/threads:1/real_time", "BM_FilterRect/filter:1/threads:2/real_time"},
         {"BM_FilterRect/filter:0/threads:1/real_time", "BM_Convolution16/filter:0/real_time"},
         {"BM_FilterRect/filter:1/threads:1/real_time", "BM_Convolution16/filter:1/real_time"},
         {"BM_FilterRect/filter:0/threads:1/real_time", "BM_PlainConvolution/filter:0/real_time"},
         {"BM_FilterRect/filter:1/threads:1/real_time", "BM_PlainConvolution/filter:1/real_time"}});
}
