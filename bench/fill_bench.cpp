// The connected fill of a 4000 x 4000 maze whose corridors reach most of the picture, against
// OpenCV's floodFill of the same pixels with 4-connectivity and the same tolerance against the
// clicked colour. Corridors are uniform for tolerance 0 and carry a little noise for tolerance 4.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef TAV0_PEER_OPENCV
#include <opencv2/imgproc.hpp>
#endif

#include "operations/connected_fill.hpp"
#include "ratio_report.hpp"

namespace {

constexpr int side = 4000;
constexpr int cell = 8;  // corridors 7 pixels wide between 1-pixel walls
constexpr std::uint8_t floor_level = 200, wall_level = 20;
// (1, 1) is the first floor pixel of cell 0, which is the cell the maze walk opens first.
const tav::Point click{1, 1};

// A maze carved by a random depth-first walk over the cells, so every cell is reachable.
tav::RgbaBuffer make_maze(int noise) {
    tav::RgbaBuffer b(side, side);
    // The canvas starts as opaque wall everywhere; corridors are then carved into it.
    for (std::size_t i = 0; i < b.bytes.size(); i += 4) {
        b.bytes[i] = b.bytes[i + 1] = b.bytes[i + 2] = wall_level;
        b.bytes[i + 3] = 255;
    }
    std::uint32_t s = 12345;
    // A linear congruential step with a fixed seed, so the same maze comes out on every run.
    const auto next = [&] { return (s = s * 1664525u + 1013904223u) >> 8; };
    // Fills the half-open rectangle [x0, x1) x [y0, y1) with floor. With noise 4, each pixel gets
    // a value from 200 to 203.
    const auto open = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                std::uint8_t* p = b.at(x, y);
                const std::uint8_t v = static_cast<std::uint8_t>(floor_level + (noise ? next() % noise : 0));
                p[0] = p[1] = p[2] = v;
            }
    };
    // (4000 - 1) / 8 = 499 cells. Cell c covers pixels c * 8 + 1 to c * 8 + 7, and walls sit on
    // the multiples of 8. Pixels 3992 to 3999 stay wall.
    const int cells = (side - 1) / cell;
    std::vector<char> seen(static_cast<std::size_t>(cells) * cells, 0);
    std::vector<int> stack{0};
    seen[0] = 1;
    open(1, 1, cell, cell);
    while (!stack.empty()) {
        // The cell on top of the stack moves to a random unvisited neighbour, or is popped when it
        // has none; the walk ends once the stack is empty.
        const int c = stack.back(), cx = c % cells, cy = c / cells;
        int options[4], n = 0;
        const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
            const int nx = cx + dx[k], ny = cy + dy[k];
            if (nx >= 0 && ny >= 0 && nx < cells && ny < cells && !seen[ny * cells + nx]) options[n++] = k;
        }
        if (n == 0) {
            stack.pop_back();
            continue;
        }
        const int k = options[next() % n];
        const int nx = cx + dx[k], ny = cy + dy[k];
        seen[ny * cells + nx] = 1;
        stack.push_back(ny * cells + nx);
        open(nx * cell + 1, ny * cell + 1, nx * cell + cell, ny * cell + cell);
        // The wall between the two cells.
        const int x0 = std::min(cx, nx) * cell + 1, y0 = std::min(cy, ny) * cell + 1;
        if (dx[k] != 0)
            open(x0 + cell - 1, y0, x0 + cell, y0 + cell - 1);
        else
            open(x0, y0 + cell - 1, x0 + cell - 1, y0 + cell);
    }
    return b;
}

int tolerance_of(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

// Each maze is built once. Any nonzero tolerance gets the noisy one.
const tav::RgbaBuffer& maze(int tolerance) {
    static const tav::RgbaBuffer exact = make_maze(0);
    static const tav::RgbaBuffer noisy = make_maze(4);
    return tolerance == 0 ? exact : noisy;
}

// The fill paints the maze, so the fresh copy is restored with timing paused before each
// iteration. The counters come from the last iteration. Only filled pixels reach 255 in the first
// byte: floor is at most 203 and wall is 20.
void connected_fill(benchmark::State& state) {
    const int t = tolerance_of(state);
    const tav::RgbaBuffer& source = maze(t);
    tav::RgbaBuffer work = source;
    tav::FillRule rule;
    rule.colour = {255, 0, 0, 255};
    // The tolerance applies to the three colour channels; the fourth gets 0.
    rule.thresholds = {t, t, t, 0};
    std::int64_t filled = 0;
    tav::SeedFillResult result;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work.bytes.data(), source.bytes.data(), source.bytes.size());
        state.ResumeTiming();
        result = tav::connected_fill(work, click, rule);
        benchmark::ClobberMemory();
    }
    state.counters["seeds"] = static_cast<double>(result.seeds);
    state.counters["peak_queue"] = static_cast<double>(result.peak_queue);
    for (std::size_t i = 0; i < work.bytes.size(); i += 4) filled += work.bytes[i] == 255;
    state.counters["filled"] = static_cast<double>(filled);
}
BENCHMARK(connected_fill)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef TAV0_PEER_OPENCV
// The RGBA to RGB conversion is done once, outside the timed loop. The 4 in the flags sets
// 4-connectivity, and FLOODFILL_FIXED_RANGE compares each pixel with the seed's colour. floodFill
// returns how many pixels it repainted.
void opencv_flood_fill(benchmark::State& state) {
    const int t = tolerance_of(state);
    const tav::RgbaBuffer& source = maze(t);
    cv::Mat rgba(side, side, CV_8UC4, const_cast<std::uint8_t*>(source.bytes.data()));
    cv::Mat rgb, work;
    cv::cvtColor(rgba, rgb, cv::COLOR_RGBA2RGB);
    const int flags = 4 | cv::FLOODFILL_FIXED_RANGE;
    int filled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rgb.copyTo(work);
        state.ResumeTiming();
        filled = cv::floodFill(work, {click.x, click.y}, cv::Scalar(255, 0, 0), nullptr, cv::Scalar::all(t),
                               cv::Scalar::all(t), flags);
        benchmark::ClobberMemory();
    }
    state.counters["filled"] = filled;
}
BENCHMARK(opencv_flood_fill)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

// The names end in /real_time because both fills are registered with UseRealTime.
int main(int argc, char** argv) {
    return tav::bench::run_with_ratios(argc, argv,
                                       {{"connected_fill/0/real_time", "opencv_flood_fill/0/real_time"},
                                        {"connected_fill/4/real_time", "opencv_flood_fill/4/real_time"}});
}
