// A 6000 x 8400 RGBA layer turned by 90 degrees and scrolled with wrap-around, each against a
// memory copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "operations/layer_turn.hpp"
#include "operations/wrap_scroll.hpp"
#include "ratio_report.hpp"

namespace {

// 6000 * 8400 = 50,400,000 pixels per pass.
constexpr int width = 6000, height = 8400;

// Built once, with the same fixed byte pattern used by the other benchmarks, so the content never
// changes from run to run.
const tav::RgbaBuffer& layer() {
    static const tav::RgbaBuffer b = [] {
        tav::RgbaBuffer s(width, height);
        for (std::size_t i = 0; i < s.bytes.size(); ++i) s.bytes[i] = static_cast<std::uint8_t>(i * 131 >> 3);
        return s;
    }();
    return b;
}

// A quarter turn swaps the dimensions, so the output is 8400 wide and 6000 high.
void BM_TurnRight(benchmark::State& state) {
    tav::RgbaBuffer out(height, width);
    for (auto _ : state) {
        tav::turn_quarter_into(layer(), out, tav::QuarterTurn::right);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TurnRight)->Unit(benchmark::kMillisecond);

void BM_WrapScroll(benchmark::State& state) {
    tav::RgbaBuffer out(width, height);
    for (auto _ : state) {
        // The shift is 1234 in x and -567 in y, with what leaves one edge coming back in at the
        // other.
        tav::wrap_shift_into(layer(), out, 1234, -567);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WrapScroll)->Unit(benchmark::kMillisecond);

// After the first call, layer() only returns the existing buffer, so calling it inside the loop
// adds almost nothing to the time.
void BM_MemcpySameBytes(benchmark::State& state) {
    tav::RgbaBuffer out(width, height);
    for (auto _ : state) {
        std::memcpy(out.bytes.data(), layer().bytes.data(), layer().bytes.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return tav::bench::run_with_ratios(
        argc, argv, {{"BM_TurnRight", "BM_MemcpySameBytes"}, {"BM_WrapScroll", "BM_MemcpySameBytes"}});
}
