// Loading a layer list of eight 2000 x 2000 PNG pictures in the program (windows, layers and all)
// beside decoding the same eight files alone, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QTemporaryDir>
#include <random>

#include "codecs/picture_codec.hpp"
#include "ratio_report.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"

namespace {

// Each picture is 2000 x 2000 RGBA, so it holds 2000 * 2000 * 4 = 16,000,000 bytes before PNG
// compression.
constexpr int side = 2000;
constexpr int layer_count = 8;

// Builds the fixture once: eight PNG pictures and a list file naming them, all inside one
// temporary folder that goes away with the object.
struct Files {
    QTemporaryDir folder;
    QString list;
    std::vector<QString> pictures;
    Files() {
        // A fixed seed makes every run write the same pixels, so the PNG sizes and decode work
        // stay the same from run to run.
        std::mt19937 generator(3);
        QString text = QStringLiteral("[BRUSH LIST]\n");
        for (int k = 1; k <= layer_count; ++k) {
            QImage image(side, side, QImage::Format_RGBA8888);
            // Smooth colours with some noise, so the PNG is neither trivial nor incompressible.
            for (int y = 0; y < side; ++y) {
                uchar* row = image.scanLine(y);
                for (int x = 0; x < side; ++x) {
                    // Values above 255 wrap on the cast: on layer 8 at x = 1999, 249 + 8 = 257 is
                    // stored as 1. The added k makes each layer's red differ.
                    row[x * 4] = static_cast<uchar>(x / 8 + k);
                    row[x * 4 + 1] = static_cast<uchar>(y / 8);
                    row[x * 4 + 2] = static_cast<uchar>((x + y) / 16 + (generator() & 7));
                    // Alpha stays between 200 and 231, so every pixel is partly transparent.
                    row[x * 4 + 3] = static_cast<uchar>(200 + (generator() & 31));
                }
            }
            const QString name = QStringLiteral("layer%1.png").arg(k);
            pictures.push_back(folder.filePath(name));
            image.save(pictures.back());
            // The entry gives the picture's bare file name, not its full path; the list is written
            // into the same folder.
            text += QStringLiteral("#%1\n%2\n %3 %3 0 0     \n 1 0 255     \n").arg(k).arg(name).arg(side);
        }
        list = folder.filePath(QStringLiteral("eight.LLT"));
        QFile out(list);
        out.open(QIODevice::WriteOnly);
        out.write(text.toUtf8());
    }
};

// A function-local static, so both benchmarks share one fixture, built on the first call before
// any timed loop starts.
Files& files() {
    static Files f;
    return f;
}

void decode_only(benchmark::State& state) {
    Files& f = files();
    tav::RgbaBuffer pixels;
    // Each iteration decodes all eight files into one reused buffer, so its time matches one load
    // of the eight-layer list.
    for (auto _ : state)
        for (const QString& path : f.pictures)
            benchmark::DoNotOptimize(tav::codecs::decode_picture(path, pixels));
}
BENCHMARK(decode_only)->Unit(benchmark::kMillisecond)->UseRealTime();

void load_list(benchmark::State& state) {
    Files& f = files();
    tav::app::CTav0App app;
    app.init_instance(f.list);
    for (auto _ : state) {
        // Replace mode is used on every iteration, so each load starts again from the list.
        benchmark::DoNotOptimize(app.load_layer_list(f.list, tav::LayerListMode::replace));
        // The replaced windows would stay open as plain windows; closing them is not the load.
        state.PauseTiming();
        app.main_frame()->mdi_area()->closeAllSubWindows();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
// A fixed three iterations gives the name "load_list/iterations:3/real_time", which main pairs
// with decode_only.
BENCHMARK(load_list)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the windows be made without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // The XDG folders point into a temporary folder, so any settings the program reads or writes
    // stay out of the user's own.
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_STATE_HOME", home.filePath("state").toUtf8());
    // The QApplication must exist before any benchmark makes widgets.
    QApplication application(argc, argv);
    return tav::bench::run_with_ratios(argc, argv,
                                       {{"load_list/iterations:3/real_time", "decode_only/real_time"}});
}
