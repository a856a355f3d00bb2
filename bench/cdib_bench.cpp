// Filling and inverting a large window picture, beside a plain memory fill and copy of the same
// bytes. The ratio counter says how close the picture routines come to the memory floor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "image/cdib.hpp"
#include "ratio_report.hpp"

namespace {

// Both picture benchmarks work on a 4000 x 4000 window picture.
constexpr int side = 4000;

void BM_CdibFill(benchmark::State& state) {
    tav::CDIB dib;
    dib.create(side, side, tav::Background::white, {});
    for (auto _ : state) {
        dib.fill(10, 20, 30);
        benchmark::DoNotOptimize(dib.block().data());
    }
    // Bytes are counted from the picture's total_size, so the throughput compares with the memset
    // figure.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(dib.total_size()));
}

void BM_MemsetSameBytes(benchmark::State& state) {
    // The buffer is sized by the same row rule as the picture, plus 54 bytes.
    std::vector<unsigned char> bytes(tav::CDIB::row_bytes_for(side) * static_cast<size_t>(side) + 54);
    for (auto _ : state) {
        std::memset(bytes.data(), 30, bytes.size());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_CdibInvert(benchmark::State& state) {
    tav::CDIB dib;
    dib.create(side, side, tav::Background::white, {});
    for (auto _ : state) {
        // Invert reads and writes every byte, so it is set against a memcpy of the same size.
        dib.invert();
        benchmark::DoNotOptimize(dib.block().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(dib.total_size()));
}

void BM_MemcpySameBytes(benchmark::State& state) {
    // The source is filled with 1, so its pages are already touched when timing begins.
    std::vector<unsigned char> from(tav::CDIB::row_bytes_for(side) * static_cast<size_t>(side) + 54, 1),
        to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size()));
}

BENCHMARK(BM_CdibFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemsetSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CdibInvert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Each picture routine is paired with its memory floor: fill with memset, invert with memcpy.
    return tav::bench::run_with_ratios(
        argc, argv, {{"BM_CdibFill", "BM_MemsetSameBytes"}, {"BM_CdibInvert", "BM_MemcpySameBytes"}});
}
