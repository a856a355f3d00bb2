// The drafter's FOG over a 4000 x 4000 range against a box filter of the same size on the same
// bytes (OpenCV's blur when built with it), and GRABOX against a plain fill of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#ifdef TAV0_PEER_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include "brush/stroke_state.hpp"
#include "drafter/box_operations.hpp"
#include "ratio_report.hpp"

namespace {

// One 4000 x 4000 RGBA layer is 64,000,000 bytes, and every benchmark here works on it.
constexpr int side = 4000;

// One window whose layer holds noise, its range the whole picture.
struct BoxWindow {
    tav::DraftState app;
    tav::CBitmapDoc doc;
    tav::CBitmapView view;
    tav::CLayer2* layer = nullptr;
    tav::StrokeState stroke;
    tav::PenTablet tablet;

    // Wires document, view and layer together and registers the layer under a fresh window id
    // taken from next_layer_id.
    BoxWindow() {
        doc.dib.create(side, side, tav::Background::white, {});
        view.document = &doc;
        view.width = view.height = side;
        view.window_id = app.layer_table.next_layer_id++;
        tav::LayerTable& t = app.layer_table;
        t.layers.push_back(std::make_unique<tav::CLayer2>(side, side, view.window_id));
        t.order_ids[0] = 1;
        t.order_ids[1] = view.window_id;
        layer = t.layers.back().get();
        layer->window = &view;
        // The fixed seed 7 gives the same noise each run; each byte takes the top eight bits of
        // the 32-bit step.
        std::uint32_t s = 7;
        for (std::uint8_t& b : layer->pixels.bytes)
            b = static_cast<std::uint8_t>((s = s * 1664525u + 1013904223u) >> 24);
        app.brush.density = 255;
        app.brush.set_paper_levels(255);
        app.drafter.last_range_end = {side, side};
    }
    // The app, stroke and tablet state carry over from one call to the next.
    void run(tav::DraftOperation op) {
        app.drafter.operation = op;
        tav::run_draft_operation(app, view, layer, stroke, tablet);
    }
};

// One shared window, so later benchmarks read the layer bytes that earlier ones left behind.
BoxWindow& window() {
    static BoxWindow w;
    return w;
}

void fog(benchmark::State& state) {
    BoxWindow& w = window();
    // The argument 3, 31 or 127 sets the brush size for FOG.
    w.app.brush.size = static_cast<int>(state.range(0));
    for (auto _ : state) w.run(tav::DraftOperation::fog);
}
BENCHMARK(fog)->Arg(3)->Arg(31)->Arg(127)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef TAV0_PEER_OPENCV
void opencv_box(benchmark::State& state) {
    BoxWindow& w = window();
    const int r = static_cast<int>(state.range(0));
    // This Mat wraps the layer's own bytes without a copy; the results go to a separate matrix.
    cv::Mat in(side, side, CV_8UC4, w.layer->pixels.bytes.data());
    cv::Mat out(side, side, CV_8UC4);
    // Keeps OpenCV to a single thread for the whole process.
    cv::setNumThreads(1);
    // The kernel is 2r square, so argument 31 gives a 62 x 62 box. The anchor -1, -1 centres it,
    // and pixels at the edges are repeated.
    for (auto _ : state) cv::blur(in, out, {2 * r, 2 * r}, {-1, -1}, cv::BORDER_REPLICATE);
}
BENCHMARK(opencv_box)->Arg(3)->Arg(31)->Arg(127)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

void grabox(benchmark::State& state) {
    BoxWindow& w = window();
    w.app.palette.corner_colour = {0x0000ff, 0x00ff00, 0xff0000, 0xffffff};
    for (auto _ : state) w.run(tav::DraftOperation::grabox);
}
BENCHMARK(grabox)->Unit(benchmark::kMillisecond)->UseRealTime();

void plain_fill(benchmark::State& state) {
    BoxWindow& w = window();
    for (auto _ : state) {
        // Writes all 64,000,000 bytes; ClobberMemory keeps these stores from being dropped.
        std::memset(w.layer->pixels.bytes.data(), 0x5a, w.layer->pixels.bytes.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(plain_fill)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Each FOG size is set against the OpenCV box of the same argument.
    return tav::bench::run_with_ratios(argc, argv,
                                       {{"fog/3/real_time", "opencv_box/3/real_time"},
                                        {"fog/31/real_time", "opencv_box/31/real_time"},
                                        {"fog/127/real_time", "opencv_box/127/real_time"},
                                        {"grabox/real_time", "plain_fill/real_time"}});
}
