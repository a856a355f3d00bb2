// Dabs per second at size 63 for the kinds that read more than their own pixel: a smudge kind
// (the carried buffer and the paper), the lens (eight neighbours per pixel), a copy kind (the
// select layer at an offset), the relief (the filter over the paper) and the filter test (the
// filter over the picture), each beside the normal brush measured in the same run. Dabs move
// one pixel at a time along rows, as they do in a stroke.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "brush/stamp.hpp"
#include "brush/stroke_context.hpp"
#include "common/brush_kinds.hpp"
#include "dab_bench_window.hpp"
#include "ratio_report.hpp"

namespace {

constexpr int side = tav::bench::DabBenchWindow::side;
constexpr int dab_size = 63;

// The shared big window, filled with a pattern so that blends have work to do.
struct BigWindow : tav::bench::DabBenchWindow {
    BigWindow() {
        for (std::size_t i = 0; i < layer->pixels.bytes.size(); ++i)
            layer->pixels.bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 4001);
        for (std::size_t i = 0; i < tav::DataTables::texture_bytes; ++i)
            app.data.textures[i] = static_cast<std::uint8_t>(i * 13);
        app.paper.current.fill(200);
        app.brush.size = dab_size;
        app.copy_source = {{0, 0}, {-100, -50}, true};
    }
};

BigWindow& window() {
    static auto w = std::make_unique<BigWindow>();
    return *w;
}

void BM_KindDab(benchmark::State& state) {
    BigWindow& w = window();
    w.app.brush.kind = tav::brush_kind(static_cast<int>(state.range(0)));
    tav::bench::run_dabs(state, w, 200, dab_size);
}

BENCHMARK(BM_KindDab)
    ->ArgName("kind")
    ->Arg(tav::to_int(tav::BrushKind::normal))
    ->Arg(tav::to_int(tav::BrushKind::smudge))
    ->Arg(tav::to_int(tav::BrushKind::lens))
    ->Arg(tav::to_int(tav::BrushKind::copy))
    ->Arg(tav::to_int(tav::BrushKind::relief))
    ->Arg(tav::to_int(tav::BrushKind::filter_test));

std::string dab_name(tav::BrushKind kind) {
    return "BM_KindDab/kind:" + std::to_string(tav::to_int(kind));
}

}  // namespace

int main(int argc, char** argv) {
    return tav::bench::run_with_ratios(
        argc, argv,
        {{dab_name(tav::BrushKind::smudge), dab_name(tav::BrushKind::normal)},
         {dab_name(tav::BrushKind::lens), dab_name(tav::BrushKind::normal)},
         {dab_name(tav::BrushKind::copy), dab_name(tav::BrushKind::normal)},
         {dab_name(tav::BrushKind::relief), dab_name(tav::BrushKind::normal)},
         {dab_name(tav::BrushKind::filter_test), dab_name(tav::BrushKind::normal)}});
}
