// The colour curves over a 4000 x 4000 layer beside one byte table run over the same bytes (the
// least any table mapping pays), and a composite of eight layers with "合成色補正" on for all of
// them beside the same composite with it off (the correction should cost at most 1.3 times).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "effects/correction_panel.hpp"
#include "effects/curve_apply.hpp"
#include "effects/curve_dialog.hpp"
#include "layers/canvas.hpp"
#include "layers/composite.hpp"
#include "layers/layer_creation.hpp"
#include "noise_layer.hpp"
#include "ratio_report.hpp"

namespace {

constexpr int side = 4000;

tav::RgbaBuffer& layer_pixels() {
    static tav::RgbaBuffer pixels = tav::bench::noise(side, side, 7);
    return pixels;
}

void BM_CurveApplyRgb(benchmark::State& state) {
    tav::CurveDialogState d;
    for (int c = 0; c < tav::curve_channel_count; ++c) {
        tav::curve_select_channel(d, c);
        tav::curve_preset(d, tav::CurvePreset::contrast1);
    }
    tav::RgbaBuffer& p = layer_pixels();
    for (auto _ : state) {
        tav::curve_apply(p, d.curves, tav::CurvePlane::rgb);
        benchmark::DoNotOptimize(p.bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(p.bytes.size()));
}
BENCHMARK(BM_CurveApplyRgb)->Unit(benchmark::kMillisecond);

void BM_ByteTableLookup(benchmark::State& state) {
    std::array<std::uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) table[v] = static_cast<std::uint8_t>(255 - v);
    tav::RgbaBuffer& p = layer_pixels();
    for (auto _ : state) {
        std::uint8_t* b = p.bytes.data();
        for (std::size_t i = 0, n = p.bytes.size(); i < n; ++i) b[i] = table[b[i]];
        benchmark::DoNotOptimize(p.bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(p.bytes.size()));
}
BENCHMARK(BM_ByteTableLookup)->Unit(benchmark::kMillisecond);

constexpr int canvas_width = 3000, canvas_height = 3000;

// Eight full-size layers in alpha mode; `correct` sets "合成色補正" on every one of them.
tav::LayerTable eight_layers(int correct) {
    tav::LayerTable t;
    for (int k = 0; k < 8; ++k) {
        tav::LayerOptions o;
        o.colour_correct = correct;
        tav::create_layer_from_window(t, tav::bench::noise(canvas_width, canvas_height, k + 11),
                                      {nullptr, k, "layer", 0, 0}, o);
    }
    tav::update_base_mask(t, -1);
    t.composite_on = 1;
    tav::ensure_composite_buffer(t);
    return t;
}

void BM_CompositeCorrection(benchmark::State& state) {
    const int correct = static_cast<int>(state.range(0));
    tav::LayerTable t = eight_layers(correct);
    tav::EffectsState effects;
    tav::correction_start_defaults(effects);
    tav::correction_select_mode(effects, tav::correction_composite_colour);
    tav::correction_preset(effects, 2);
    for (auto _ : state) {
        tav::mark_dirty_all(t);
        tav::composite_dirty(t, effects.composite_correction, {}, 1);
        benchmark::DoNotOptimize(t.composite.bytes.data());
    }
}
BENCHMARK(BM_CompositeCorrection)->ArgName("correct")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return tav::bench::run_with_ratios(
        argc, argv,
        {{"BM_CurveApplyRgb", "BM_ByteTableLookup"},
         {"BM_CompositeCorrection/correct:1", "BM_CompositeCorrection/correct:0"}});
}
