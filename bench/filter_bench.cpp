// The filter panel's run over a 4000 x 4000 window with a layer, on one thread and on two, beside
// what the same bytes cost elsewhere in the same run: a memcpy of them (the floor), the plain
// 3 x 3 convolution a careful programmer writes with the kernel known when compiling (16-bit sums,
// a constant divisor: loops the compiler vectorises) and, when built with OpenCV, its filter2D.
// The filter also draws every result into the window picture; the others only write their own
// buffer. Arguments: the filter (0 blur "ぼかし", 1 the start filter "ﾚﾘｰﾌ") and threads; the
// figures of two threads are set against the floor and the peers on two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "cores_busy.hpp"
#include "filter/filter_presets.hpp"
#include "filter/filter_rect.hpp"
#include "ratio_report.hpp"

#ifdef TAV0_PEER_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

constexpr int side = 4000;
constexpr std::size_t row_bytes = 4 * static_cast<std::size_t>(side);

struct Window {
    tav::CDIB picture;
    tav::CLayer2 layer{side, side, 1};
    std::vector<std::uint8_t> out = std::vector<std::uint8_t>(row_bytes * side);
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

// Runs rows(y0, y1) over equal row bands of the window, one band per thread.
template <class Rows>
void on_bands(int threads, const Rows& rows) {
    std::vector<std::jthread> helpers;
    for (int k = 1; k < threads; ++k)
        helpers.emplace_back(rows, side * k / threads, side * (k + 1) / threads);
    rows(0, side / threads);
}

void BM_FilterRect(benchmark::State& state) {
    Window& w = window();
    tav::FilterSettings s = filter(static_cast<int>(state.range(0)));
    const tav::FilterRunTarget target{&w.picture, &w.layer};
    tav::FilterRun run{{0, 0, side, side}};
    run.max_threads = static_cast<int>(state.range(1));
    const tav::bench::CoresBusy busy;
    for (auto _ : state) {
        tav::filter_rect(s, {}, target, run);
        benchmark::DoNotOptimize(w.layer.pixels.bytes.data());
    }
    state.counters["cores_busy"] = busy.value();
}

void BM_Memcpy(benchmark::State& state) {
    Window& w = window();
    const auto rows = [&](int y0, int y1) {
        std::memcpy(w.out.data() + y0 * row_bytes, w.layer.pixels.bytes.data() + y0 * row_bytes,
                    (y1 - y0) * row_bytes);
    };
    for (auto _ : state) {
        on_bands(static_cast<int>(state.range(0)), rows);
        benchmark::DoNotOptimize(w.out.data());
    }
}

struct Kernel {
    std::array<int, 9> weights;
    int divisor;
    int base;
};
constexpr Kernel blur{{1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0};
constexpr Kernel relief{{-1, -1, 0, -1, 3, 0, 0, 0, 0}, 1, 127};

// One row of the convolution over every byte alike (each channel with the same channel of its
// neighbours, 4 bytes apart), the edge columns repeating the nearest pixel. Sums fit 16 bits for
// both kernels, so they are kept there: twice the lanes of 32-bit sums. Built also for the wider
// vectors of newer processors, picked at run time, so that the baseline is the best this loop
// gives on the machine rather than on the oldest x86-64.
template <Kernel k>
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default"))) void convolve_row(
    const std::uint8_t* r0, const std::uint8_t* r1, const std::uint8_t* r2, std::uint8_t* o) {
    constexpr auto& w = k.weights;
    const auto at = [&](int l, int c, int r) {
        const auto sum = static_cast<std::int16_t>(w[0] * r0[l] + w[1] * r0[c] + w[2] * r0[r] + w[3] * r1[l] +
                                                   w[4] * r1[c] + w[5] * r1[r] + w[6] * r2[l] + w[7] * r2[c] +
                                                   w[8] * r2[r]);
        return static_cast<std::uint8_t>(std::clamp(static_cast<std::int16_t>(k.base + sum / k.divisor),
                                                    std::int16_t{0}, std::int16_t{255}));
    };
    constexpr int n = static_cast<int>(row_bytes);
    for (int c = 0; c < 4; ++c) o[c] = at(c, c, c + 4);
    for (int c = 4; c < n - 4; ++c) o[c] = at(c - 4, c, c + 4);
    for (int c = n - 4; c < n; ++c) o[c] = at(c - 4, c, c);
}

template <Kernel k>
void BM_PlainConvolution(benchmark::State& state) {
    Window& w = window();
    const std::uint8_t* in = w.layer.pixels.bytes.data();
    const auto rows = [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            convolve_row<k>(in + std::max(y - 1, 0) * row_bytes, in + y * row_bytes,
                            in + std::min(y + 1, side - 1) * row_bytes, w.out.data() + y * row_bytes);
    };
    for (auto _ : state) {
        on_bands(static_cast<int>(state.range(0)), rows);
        benchmark::DoNotOptimize(w.out.data());
    }
}

#ifdef TAV0_PEER_OPENCV
// OpenCV's filter2D over the same RGBA bytes with the same kernel, edges repeating the nearest
// pixel, allowed as many threads as ours. Whether it uses them depends on how OpenCV was built;
// cores_busy shows what it did.
template <Kernel k>
void BM_OpenCvFilter2D(benchmark::State& state) {
    Window& w = window();
    const cv::Mat in(side, side, CV_8UC4, w.layer.pixels.bytes.data());
    cv::Mat out(side, side, CV_8UC4, w.out.data());
    cv::Mat kernel(3, 3, CV_32F);
    for (int i = 0; i < 9; ++i) kernel.at<float>(i / 3, i % 3) = static_cast<float>(k.weights[i]) / k.divisor;
    cv::setNumThreads(static_cast<int>(state.range(0)));
    const tav::bench::CoresBusy busy;
    for (auto _ : state) {
        cv::filter2D(in, out, -1, kernel, {-1, -1}, k.base, cv::BORDER_REPLICATE);
        benchmark::DoNotOptimize(w.out.data());
    }
    state.counters["cores_busy"] = busy.value();
}
BENCHMARK(BM_OpenCvFilter2D<blur>)
    ->Name("BM_OpenCvFilter2D/filter:0")
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_OpenCvFilter2D<relief>)
    ->Name("BM_OpenCvFilter2D/filter:1")
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#endif

BENCHMARK(BM_Memcpy)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainConvolution<blur>)
    ->Name("BM_PlainConvolution/filter:0")
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PlainConvolution<relief>)
    ->Name("BM_PlainConvolution/filter:1")
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FilterRect)
    ->ArgNames({"filter", "threads"})
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

std::string name(const char* benchmark, int filter, int threads) {
    return std::string(benchmark) + "/filter:" + std::to_string(filter) +
           "/threads:" + std::to_string(threads) + "/real_time";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int f : {0, 1})
        for (int threads : {1, 2}) {
            pairs.emplace_back(name("BM_FilterRect", f, threads), name("BM_PlainConvolution", f, threads));
            pairs.emplace_back(name("BM_FilterRect", f, threads), name("BM_OpenCvFilter2D", f, threads));
        }
    return tav::bench::run_with_ratios(argc, argv, std::move(pairs));
}
