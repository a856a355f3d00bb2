// tav0-batch compositing a layer list of eight full 6000 x 8400 layers (raw RGB + ALP files, mixed
// modes, base mask on) beside the engine's composite of the same layers in memory: the difference
// is reading the files, making the windows and layers, and encoding and writing the picture. The
// tool writes the composite once as PNG and once as BMP, so the encoder's share shows too. The
// list and its pictures (about 1.6 GB) are written to a temporary folder and removed at the end.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "layers/composite.hpp"
#include "layers/layer_creation.hpp"
#include "layers/layer_list_file.hpp"
#include "layers/layer_operations.hpp"
#include "noise_layer.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int canvas_width = 6000;
constexpr int canvas_height = 8400;
constexpr int layer_count = 8;

// Best seconds of each subject; other work on the machine only ever slows a run down.
double engine_seconds = 0;
double png_seconds = 0;
double bmp_seconds = 0;
// Set once the fixture's files exist, so that they are removed at the end.
fs::path fixture_folder;

void keep_best(double& best, double seconds) {
    if (seconds > 0 && (best == 0 || seconds < best)) best = seconds;
}

tav::RgbaBuffer noise(std::uint64_t seed) {
    return tav::bench::noise(canvas_width, canvas_height, seed);
}

std::string layer_name(int k) {
    return "layer" + std::to_string(k + 1) + ".RGB";
}

// The layer's colour as ".RGB" and its alpha as ".ALP" beside the list.
void write_raw_files(const fs::path& folder, int k, const tav::RgbaBuffer& pixels) {
    std::vector<char> colour(static_cast<std::size_t>(canvas_width) * canvas_height * 3);
    std::vector<char> alpha(static_cast<std::size_t>(canvas_width) * canvas_height);
    for (std::size_t i = 0, n = alpha.size(); i < n; ++i) {
        std::memcpy(&colour[3 * i], &pixels.bytes[4 * i], 3);
        alpha[i] = static_cast<char>(pixels.bytes[4 * i + 3]);
    }
    const std::string base = (folder / ("layer" + std::to_string(k + 1))).string();
    std::ofstream(base + ".RGB", std::ios::binary)
        .write(colour.data(), static_cast<std::streamsize>(colour.size()));
    std::ofstream(base + ".ALP", std::ios::binary)
        .write(alpha.data(), static_cast<std::streamsize>(alpha.size()));
}

struct LayerSetup {
    tav::MaskMode mask_mode;
    tav::CompositeMode composite_mode;
    int density;
};
using M = tav::MaskMode;
using C = tav::CompositeMode;
constexpr LayerSetup setups[layer_count] = {
    {M::alpha, C::alpha, 255},    {M::alpha, C::alpha, 255},     {M::inverted, C::black_subtract, 200},
    {M::none, C::white_add, 255}, {M::alpha, C::black_cut, 128}, {M::alpha, C::white_cut, 255},
    {M::inverted, C::alpha, 255}, {M::alpha, C::black_cut, 90}};

// The eight layers as the list describes them; with `folder` their files are written there.
tav::LayerTable eight_layers(const fs::path* folder) {
    tav::LayerTable table;
    for (int k = 0; k < layer_count; ++k) {
        const tav::RgbaBuffer pixels = noise(k + 1);
        if (folder) write_raw_files(*folder, k, pixels);
        const LayerSetup& o = setups[k];
        tav::create_layer_from_window(
            table, pixels, {nullptr, k, layer_name(k), 0, 0},
            tav::LayerOptions{tav::to_int(o.mask_mode), tav::to_int(o.composite_mode), 0, o.density});
    }
    table.composite_on = 1;
    return table;
}

// The list and its pictures, written once.
const fs::path& list_path() {
    static const fs::path path = [] {
        std::string pattern = (fs::temp_directory_path() / "tav0_batch_bench_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        fixture_folder = pattern;
        const tav::LayerTable table = eight_layers(&fixture_folder);
        const std::string list = tav::layer_list_bytes(table, tav::BrushListRows{}).bytes;
        const fs::path written = fixture_folder / "eight.LLT";
        std::ofstream(written, std::ios::binary)
            .write(list.data(), static_cast<std::streamsize>(list.size()));
        return written;
    }();
    return path;
}

// Wall seconds of one run of the tool; negative when it failed.
double run_tool(const std::vector<std::string>& words) {
    std::vector<std::string> arguments = words;
    std::vector<char*> argv{const_cast<char*>(TAV0_BATCH_PATH)};
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(TAV0_BATCH_PATH, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// The engine alone: what the tool calls once the layers are loaded. The layers are let go
// afterwards, so that the tool's runs have the machine's memory to themselves.
void BM_EngineComposite(benchmark::State& state) {
    tav::LayerTable t = eight_layers(nullptr);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tav::set_composite_on(t, 1, tav::identity_correction);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        keep_best(engine_seconds, seconds);
        benchmark::DoNotOptimize(t.composite.bytes.data());
    }
}

void tool_to(benchmark::State& state, const char* output, double& best) {
    const std::string list = list_path().string();
    const std::string out = (fixture_folder / output).string();
    for (auto _ : state) {
        const double seconds = run_tool({"composite", list, "-o", out, "--alpha"});
        if (seconds < 0) {
            state.SkipWithError("tav0-batch failed");
            return;
        }
        state.SetIterationTime(seconds);
        keep_best(best, seconds);
    }
}

void BM_BatchCompositeToPng(benchmark::State& state) {
    tool_to(state, "out.png", png_seconds);
}

void BM_BatchCompositeToBmp(benchmark::State& state) {
    tool_to(state, "out.bmp", bmp_seconds);
}

BENCHMARK(BM_EngineComposite)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BatchCompositeToBmp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_BatchCompositeToPng)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!fixture_folder.empty()) fs::remove_all(fixture_folder);
    if (engine_seconds > 0)
        for (const auto& [name, seconds] : {std::pair{"BMP", bmp_seconds}, std::pair{"PNG", png_seconds}})
            if (seconds > 0)
                std::printf(
                    "best runs: tav0-batch composite to %s %.2f s, engine composite %.1f ms, ratio %.1f\n",
                    name, seconds, engine_seconds * 1e3, seconds / engine_seconds);
    return 0;
}
