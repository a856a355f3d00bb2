// The drafter's copies over a 2000 x 2000 destination from a 1000 x 1000 source: the transform
// copy onto a quadrilateral with two vanishing points (and its foreshortened variant) against the
// plain scaled duplicate copy of the same sizes, and that against a memory copy of the bytes.
#include <benchmark/benchmark.h>

#include <cstring>

#include "drafter/copy_paint.hpp"
#include "ratio_report.hpp"

namespace {

// The source is half this side, 1000 x 1000, so every copy here doubles it in both directions.
constexpr int side = 2000;

// Built once by the lambda. The pattern (i * 131 >> 3, cut to a byte) gives byte 1 the value 16
// and byte 2 the value 32, so every run copies the same content without a generator.
const tav::RgbaBuffer& source() {
    static const tav::RgbaBuffer b = [] {
        tav::RgbaBuffer s(side / 2, side / 2);
        for (std::size_t i = 0; i < s.bytes.size(); ++i) s.bytes[i] = static_cast<std::uint8_t>(i * 131 >> 3);
        return s;
    }();
    return b;
}

tav::CopySourcePicture picture() {
    const tav::RgbaBuffer& s = source();
    return {s.bytes.data(), s.width, s.height, 0, 0};
}

// The target is allocated once. Each iteration writes the full 2000 x 2000 rectangle, so 4,000,000
// pixels are counted per iteration.
void run_copy(benchmark::State& state, const tav::DrafterCopy& copy) {
    tav::RgbaBuffer target(side, side);
    for (auto _ : state) {
        benchmark::DoNotOptimize(tav::write_copy_pixels(copy, target, {0, 0, side, side}));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * side * side);
}

// Arg 0 and Arg 1 pass the range as a flag, which registers the names BM_TransformCopy/0 and
// BM_TransformCopy/1 that main pairs with.
void BM_TransformCopy(benchmark::State& state) {
    const std::array<tav::Point, 4> quad{tav::Point{100, 0}, tav::Point{1800, 150},
                                         tav::Point{side - 1, side - 1}, tav::Point{0, 1900}};
    run_copy(state, tav::DrafterCopy::transform(picture(), {0, 0}, {side / 2, side / 2}, quad,
                                                state.range(0) != 0, false, {}, 1, 1, {}));
}
BENCHMARK(BM_TransformCopy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScaledCopy(benchmark::State& state) {
    run_copy(state, tav::DrafterCopy::duplicate(picture(), {0, 0}, {side / 2, side / 2}, {0, 0, side, side},
                                                0, 1, 1, {}));
}
BENCHMARK(BM_ScaledCopy)->Unit(benchmark::kMillisecond);

// No item count is set here, so this baseline is compared by time alone.
void BM_MemoryCopy(benchmark::State& state) {
    const tav::RgbaBuffer from(side, side);
    tav::RgbaBuffer to(side, side);
    for (auto _ : state) {
        std::memcpy(to.bytes.data(), from.bytes.data(), from.bytes.size());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemoryCopy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return tav::bench::run_with_ratios(argc, argv,
                                       {{"BM_TransformCopy/0", "BM_ScaledCopy"},
                                        {"BM_TransformCopy/1", "BM_ScaledCopy"},
                                        {"BM_ScaledCopy", "BM_MemoryCopy"}});
}
