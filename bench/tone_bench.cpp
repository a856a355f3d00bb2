// Screen tones on a 4000 x 4000 window: the tone display at 1:1 (mono and custom tone through the
// row plan, colour tone pixel by pixel) and the tone conversion of the same pixels, beside a plain memory
// copy of as many bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "image/render_layer.hpp"
#include "ratio_report.hpp"
#include "tone/tone_pixel.hpp"

namespace {

constexpr int side = 4000;

// Shared fixture: a white 4000 x 4000 picture with a view covering all of it, one layer of seeded
// random bytes, and tone tables built once so that no benchmark times their construction.
struct Window {
    tav::CBitmapDoc doc;
    tav::CBitmapView view;
    tav::RgbaBuffer layer{side, side};
    tav::ToneEngine tones;
    Window() {
        view.document = &doc;
        view.width = view.height = side;
        doc.dib.create(side, side, tav::Background::white, {});
        // A fixed seed gives the same layer bytes in every run, so timings compare across runs.
        std::mt19937 generator(1);
        for (auto& b : layer.bytes) b = static_cast<std::uint8_t>(generator());
        tones.table128.allocate();  // the custom table, as a custom tone display has it
        tav::tone_rebuild(tones);
    }
    tav::RenderOptions options(const tav::ToneParams& params) const {
        tav::RenderOptions o;
        o.screen_tone = true;
        o.screen_tone_map = {&tones.table8, &tones, params, false};
        return o;
    }
};

// The window is built on first use, during the first benchmark's setup before its timed loop, and
// the others reuse it, so later benchmarks start from whatever the earlier ones left in the
// picture.
Window& window() {
    static Window w;
    return w;
}

void display(benchmark::State& state, const tav::ToneParams& params) {
    Window& w = window();
    const tav::RenderOptions options = w.options(params);
    for (auto _ : state) {
        // Each pass redraws the whole window at 1:1 over 4000 * 4000 * 4 = 64,000,000 layer bytes,
        // the same count the memcpy baseline moves.
        tav::render_layer(w.view, w.layer, {0, 0, side, side}, options);
        benchmark::DoNotOptimize(w.doc.dib.block().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(w.layer.bytes.size()));
}

void BM_ToneDisplay(benchmark::State& state) {
    display(state, {});
}
// Only the tone parameters differ among the three display benchmarks, so their ratios to the
// memcpy baseline compare the tone modes alone.
void BM_ToneDisplayColour(benchmark::State& state) {
    display(state, {1});
}
void BM_ToneDisplayCustom(benchmark::State& state) {
    display(state, {0, true});
}

void BM_ToneConversion(benchmark::State& state) {
    Window& w = window();
    tav::RgbaBuffer copy = w.layer;
    for (auto _ : state) {
        // The refill is untimed. Without it, each pass after the first would convert pixels that
        // were already converted.
        state.PauseTiming();
        copy.bytes = w.layer.bytes;
        state.ResumeTiming();
        tav::tone_convert_picture({&w.tones.table8, &w.tones, {}, false}, copy.bytes, side, side);
        benchmark::DoNotOptimize(copy.bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(copy.bytes.size()));
}

void BM_MemcpyLayerBytes(benchmark::State& state) {
    const std::size_t size = std::size_t{side} * side * 4;
    std::vector<unsigned char> from(size, 1), to(size);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

// There is no UseRealTime here, so the names carry no /real_time suffix and match main's pairs as
// written. The reporter still divides real times.
BENCHMARK(BM_MemcpyLayerBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToneDisplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToneDisplayColour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToneDisplayCustom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToneConversion)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return tav::bench::run_with_ratios(argc, argv,
                                       {{"BM_ToneDisplay", "BM_MemcpyLayerBytes"},
                                        {"BM_ToneDisplayColour", "BM_MemcpyLayerBytes"},
                                        {"BM_ToneDisplayCustom", "BM_MemcpyLayerBytes"},
                                        {"BM_ToneConversion", "BM_MemcpyLayerBytes"}});
}
