// The filter panel's run over a 4000 x 4000 window with a layer, beside a plain 3 x 3 integer
// convolution of the same RGBA bytes (nine weighted bytes per channel, divide, clamp, write) in
// the same run. The filter also draws every result into the window picture; the convolution only
// writes its own buffer. Argument: 0 blur ("ぼかし"), 1 the start filter ("ﾚﾘｰﾌ"); the filter
// runs on two cores (threads:0) and on one (threads:1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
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

BENCHMARK(BM_PlainConvolution)
    ->ArgName("filter")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FilterRect)
    ->ArgNames({"filter", "threads"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return tav::bench::run_with_ratios(
        argc, argv,
        {{"BM_FilterRect/filter:0/threads:0/real_time", "BM_PlainConvolution/filter:0/real_time"},
         {"BM_FilterRect/filter:0/threads:1/real_time", "BM_PlainConvolution/filter:0/real_time"},
         {"BM_FilterRect/filter:1/threads:0/real_time", "BM_PlainConvolution/filter:1/real_time"},
         {"BM_FilterRect/filter:1/threads:1/real_time", "BM_PlainConvolution/filter:1/real_time"}});
}
