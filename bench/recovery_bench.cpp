// The interface thread's part of an autosave: copying the one layer that changed, a 6000 x 8400
// layer, beside a plain memory copy of the same bytes. Unchanged layers cost nothing; the writing
// happens on a worker thread and is not measured here.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "ratio_report.hpp"
#include "shell/session_snapshot.hpp"

namespace {

constexpr int width = 6000;
constexpr int height = 8400;

struct OneLayer {
    tav::AppState state;
    OneLayer() {
        tav::LayerTable& table = state.layer_table;
        table.layers.push_back(std::make_unique<tav::CLayer2>(width, height, 1));
        std::memset(table.layers[0]->pixels.bytes.data(), 7, table.layers[0]->pixels.bytes.size());
        table.order_ids[1] = 1;
        table.order_ids[0] = 1;
    }
    tav::SnapshotSources sources() const { return {state, {}, nullptr}; }
    tav::SessionChanges changed() const {
        tav::SessionChanges changes;
        changes.pixels_changed(1);
        return changes;
    }
};

// The usual round: the previous write has ended, so the copy refills the previous buffer.
void BM_AutosavePauseOneChangedLayer(benchmark::State& st) {
    OneLayer session;
    tav::SessionSnapshot last = tav::take_session_snapshot(session.sources(), {}, session.changed());
    for (auto _ : st) {
        last = tav::take_session_snapshot(session.sources(), std::move(last), session.changed());
        benchmark::DoNotOptimize(last.layers[0].pixels->bytes.data());
    }
    st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(width) * height * 4);
}

// The previous buffer is still held elsewhere: the copy goes into freshly allocated memory.
void BM_AutosavePauseOneChangedLayerNewBuffer(benchmark::State& st) {
    OneLayer session;
    tav::SessionSnapshot last = tav::take_session_snapshot(session.sources(), {}, session.changed());
    for (auto _ : st) {
        const auto held = last.layers[0].pixels;
        last = tav::take_session_snapshot(session.sources(), std::move(last), session.changed());
        benchmark::DoNotOptimize(last.layers[0].pixels->bytes.data());
    }
    st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(width) * height * 4);
}

void BM_MemcpySameBytes(benchmark::State& st) {
    std::vector<unsigned char> from(static_cast<std::size_t>(width) * height * 4, 7), to(from.size());
    for (auto _ : st) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
    }
    st.SetBytesProcessed(st.iterations() * static_cast<int64_t>(from.size()));
}

BENCHMARK(BM_AutosavePauseOneChangedLayer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AutosavePauseOneChangedLayerNewBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return tav::bench::run_with_ratios(
        argc, argv,
        {{"BM_AutosavePauseOneChangedLayer/real_time", "BM_MemcpySameBytes/real_time"},
         {"BM_AutosavePauseOneChangedLayerNewBuffer/real_time", "BM_MemcpySameBytes/real_time"}});
}
