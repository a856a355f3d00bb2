// Putting a 4000 x 4000 layer on screen: rendering it into the window picture and producing the
// client area at 1:1, 1/4 and x4, beside a plain memory copy of as many bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "image/client_image.hpp"
#include "image/render_layer.hpp"
#include "ratio_report.hpp"

namespace {

// Every size in this file comes from this side: the layer, the picture and the 1:1 and x4 client
// areas are 4000 wide, and the 1/4 client area is 1000.
constexpr int side = 4000;

// One window shared by every benchmark here. The layer is filled from a generator seeded with 1,
// so each run shows the same bytes. It is rendered once in the constructor so that the picture
// already holds the layer when a client benchmark runs without any render benchmark before it.
struct Window {
    tav::CBitmapDoc doc;
    tav::CBitmapView view;
    tav::RgbaBuffer layer{side, side};
    Window() {
        view.document = &doc;
        view.width = view.height = side;
        doc.dib.create(side, side, tav::Background::white, {});
        std::mt19937 generator(1);
        // Each 32-bit draw is cut to its low 8 bits.
        for (auto& b : layer.bytes) b = static_cast<std::uint8_t>(generator());
        tav::render_layer(view, layer, {0, 0, side, side}, {});
    }
};

// This is built on the first call, which each benchmark makes before its timing loop, so the setup
// cost is not timed.
Window& window() {
    static Window w;
    return w;
}

// Each iteration redraws the whole layer. The byte count is the layer's 4000 * 4000 * 4 =
// 64,000,000 bytes, the same amount BM_MemcpyLayerBytes copies, so the two figures can be compared
// directly.
void render(benchmark::State& state, int flip, int checker, int channel) {
    Window& w = window();
    w.view.flip_mode = flip;
    w.view.checker_display = checker;
    w.view.display_channel = channel;
    for (auto _ : state) {
        tav::render_layer(w.view, w.layer, {0, 0, side, side}, {});
        benchmark::DoNotOptimize(w.doc.dib.block().data());
    }
    // The window is shared, so the plain settings are put back here; without this, a later
    // benchmark would inherit this one's modes.
    w.view.flip_mode = w.view.checker_display = 0;
    w.view.display_channel = 1;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(w.layer.bytes.size()));
}

// Each variant changes exactly one setting from this plain run, so its ratio shows the cost of
// that one setting.
void BM_RenderLayer(benchmark::State& state) {
    render(state, 0, 0, 1);
}
void BM_RenderLayerMirrored(benchmark::State& state) {
    render(state, 3, 0, 1);
}
void BM_RenderLayerChecker(benchmark::State& state) {
    render(state, 0, 1, 1);
}
void BM_RenderLayerAlpha(benchmark::State& state) {
    render(state, 0, 0, 2);
}

// The client area showing the whole picture (1:1, 1/4) or its middle quarter magnified to a
// client of the picture's size (x4).
void client(benchmark::State& state, int reduce, int magnify) {
    Window& w = window();
    w.view.reduce_factor = reduce;
    w.view.magnify_factor = magnify;
    // Magnifying keeps the reduce factor at 1, so the x4 client is 4000 wide.
    const int client_side = side / reduce;
    w.view.half_client_width = w.view.half_client_height = client_side / 2;
    // The scroll is half the side of the picture as shown: 4000 / 2 = 2000 at 1:1, 1000 / 2 = 500
    // at 1/4, and 4000 * 4 / 2 = 8000 at x4.
    w.view.scroll_x = w.view.scroll_y = magnify > 1 ? side * magnify / 2 : client_side / 2;
    tav::ClientImage image;
    image.resize(client_side, client_side);
    for (auto _ : state) {
        tav::render_client(w.view, image);
        benchmark::DoNotOptimize(image.pixels.data());
    }
    // The factors go back to 1 so that render benchmarks registered later run at 1:1.
    w.view.reduce_factor = w.view.magnify_factor = 1;
    // Four bytes are counted per client pixel: 64,000,000 per iteration at 1:1 and x4, and
    // 4,000,000 at 1/4.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(image.pixels.size()) * 4);
}

void BM_ClientOneToOne(benchmark::State& state) {
    client(state, 1, 1);
}
void BM_ClientReduce4(benchmark::State& state) {
    client(state, 4, 1);
}
void BM_ClientMagnify4(benchmark::State& state) {
    client(state, 1, 4);
}

// The source is filled with ones and the destination with zeros. DoNotOptimize keeps the copy from
// being dropped.
void memcpy_bytes(benchmark::State& state, std::size_t size) {
    std::vector<unsigned char> from(size, 1), to(size);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(size));
}

// The layer data and a 4000 x 4000 client area are both 4 bytes a pixel.
void BM_MemcpyLayerBytes(benchmark::State& state) {
    memcpy_bytes(state, std::size_t{side} * side * 4);
}
// What the 1/4 client area has to read: the whole picture.
void BM_MemcpyPictureBytes(benchmark::State& state) {
    // The size is the picture's row stride times its height, so any row padding the picture has is
    // counted too.
    memcpy_bytes(state, static_cast<std::size_t>(tav::CDIB::row_bytes_for(side)) * side);
}

BENCHMARK(BM_MemcpyLayerBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyPictureBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLayerMirrored)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLayerChecker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderLayerAlpha)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientOneToOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientReduce4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientMagnify4)->Unit(benchmark::kMillisecond);

}  // namespace

// Each pair gives a benchmark and the baseline it is divided by, matched by the registered names
// above.
int main(int argc, char** argv) {
    return tav::bench::run_with_ratios(argc, argv,
                                       {{"BM_RenderLayer", "BM_MemcpyLayerBytes"},
                                        {"BM_RenderLayerMirrored", "BM_MemcpyLayerBytes"},
                                        {"BM_RenderLayerChecker", "BM_MemcpyLayerBytes"},
                                        {"BM_RenderLayerAlpha", "BM_MemcpyLayerBytes"},
                                        {"BM_ClientOneToOne", "BM_MemcpyLayerBytes"},
                                        {"BM_ClientReduce4", "BM_MemcpyPictureBytes"},
                                        {"BM_ClientMagnify4", "BM_MemcpyLayerBytes"}});
}
