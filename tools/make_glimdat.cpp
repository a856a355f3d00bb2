// Writes Glimwork's built-in light tables: "glimdat0.raw" (the ramps the tool starts from) and
// the five presets "glimdat1.raw" ... "glimdat5.raw": white flash, warm sunset, cold rim light,
// rainbow ring and soft glow. Deterministic: the same bytes on every build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "effects/glim_table.hpp"

namespace {

using tav::GlimTable;

std::uint8_t byte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// A repeatable 0..1 value per entry: the streaks of the focus lines.
double streak(int i, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ seed;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return (h & 0xffff) / 65535.0;
}

// Hue 0..1 at full saturation and value.
void hue(double h, double rgb[3]) {
    for (int c = 0; c < 3; ++c) {
        const double k = std::fmod(h * 6 + (c == 0 ? 0 : c == 1 ? 4 : 2), 6.0);
        rgb[c] = 255 * (1 - std::clamp(std::min(k, 4 - k), 0.0, 1.0));
    }
}

void set(GlimTable& t, int i, double r, double g, double b, double a) {
    t.first[i] = {byte(r), byte(g), byte(b), byte(a)};
}

GlimTable preset(int n) {
    GlimTable t;
    for (int i = 0; i < GlimTable::focus_entries; ++i) {
        const double s = streak(i, 0x9e37u * n);
        switch (n) {
            case 1:  // white flash: hard white streaks
                set(t, i, 255, 255, 255, s > 0.55 ? 120 + 135 * s : 20 * s);
                break;
            case 2:  // warm sunset: orange to red rays
                set(t, i, 255, 120 + 100 * s, 30 + 40 * s, 60 + 150 * s);
                break;
            case 3:  // cold rim light: pale blue, faint
                set(t, i, 150 + 60 * s, 200 + 40 * s, 255, 40 + 80 * s);
                break;
            case 4: {  // rainbow ring: the hue goes once round the rectangle
                double rgb[3];
                hue(i / 1024.0, rgb);
                set(t, i, rgb[0], rgb[1], rgb[2], 90 + 100 * s);
                break;
            }
            default:  // soft glow: barely there
                set(t, i, 255, 250, 235, 25 + 30 * s);
                break;
        }
    }
    for (int k = 0; k < 256; ++k) {
        const int i = GlimTable::circle_first + k;
        const double d = k / 255.0;
        switch (n) {
            case 1:
                set(t, i, 255, 255, 255, 255 * std::pow(1 - d, 1.5));
                break;
            case 2:
                set(t, i, 255, 230 - 170 * d, 120 - 110 * d, 255 * (1 - d * d));
                break;
            case 3: {
                const double rim = std::exp(-std::pow((d - 0.8) / 0.08, 2));
                set(t, i, 170 + 60 * rim, 220 + 35 * rim, 255, 230 * rim);
                break;
            }
            case 4: {
                double rgb[3];
                hue(std::clamp((d - 0.45) / 0.35, 0.0, 1.0) * 0.8, rgb);
                const double ring = std::exp(-std::pow((d - 0.62) / 0.15, 2));
                set(t, i, rgb[0], rgb[1], rgb[2], 210 * ring);
                break;
            }
            default:
                set(t, i, 255, 245, 215, 200 * std::exp(-3 * d * d));
                break;
        }
    }
    t.second = t.first;
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tav0_make_glimdat FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::filesystem::create_directories(dir);
    GlimTable start;
    tav::fill_glim_ramps(start);
    bool ok = tav::write_glim_table(dir + "/" + tav::glim_table_file_name(0), start);
    for (int n = 1; n <= 5; ++n)
        ok &= tav::write_glim_table(dir + "/" + tav::glim_table_file_name(n), preset(n));
    if (!ok) {
        std::fprintf(stderr, "tav0_make_glimdat: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
