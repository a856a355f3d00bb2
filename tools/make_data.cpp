// Writes the program's built-in data set: paper textures, brush tips, stamps and example
// pictures, in the exact sizes the program reads. Everything is computed, so the set is the same
// on every build.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1) {}
    int next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<int>(state >> 24);
    }
};

std::uint8_t clamp_byte(double v) {
    return static_cast<std::uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
}

// Smoothed noise that wraps at 128, so every texture tiles seamlessly.
std::vector<double> wrapped_noise(std::uint32_t seed, int passes) {
    constexpr int n = 128;
    Noise noise(seed);
    std::vector<double> field(n * n);
    for (auto& v : field) v = noise.next();
    for (int p = 0; p < passes; ++p) {
        std::vector<double> next(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                double sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) sum += field[((y + dy + n) % n) * n + (x + dx + n) % n];
                next[y * n + x] = sum / 9.0;
            }
        field.swap(next);
    }
    double lo = 1e9, hi = -1e9;
    for (double v : field) lo = std::fmin(lo, v), hi = std::fmax(hi, v);
    for (double& v : field) v = (v - lo) / std::fmax(1e-9, hi - lo);  // 0..1
    return field;
}

// The six papers: fine grain, coarse grain, canvas weave, laid paper, watercolour paper and
// crumpled paper. Bright values are the paper's high points, which take the most colour.
Bytes paper_texture(int variant) {
    constexpr int n = 128;
    constexpr double pi = 3.14159265358979;
    Bytes out(n * n);
    const auto fine = wrapped_noise(11, 1);
    const auto coarse = wrapped_noise(23, 4);
    const auto broad = wrapped_noise(37, 12);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int i = y * n + x;
            double v = 0;
            switch (variant) {
                case 0:
                    v = 0.35 + 0.65 * fine[i];
                    break;
                case 1:
                    v = 0.2 + 0.8 * coarse[i];
                    break;
                case 2: {  // threads crossing over and under in 8-pixel cells
                    const bool over = ((x / 8) + (y / 8)) % 2 == 0;
                    const double along = over ? std::sin(pi * (y % 8) / 8.0) : std::sin(pi * (x % 8) / 8.0);
                    v = 0.25 + 0.6 * along + 0.15 * fine[i];
                    break;
                }
                case 3: {  // fine horizontal laid lines, a chain line every 32 pixels
                    v = 0.55 + 0.25 * std::cos(2 * pi * y / 4.0) + 0.2 * fine[i];
                    if (x % 32 < 2) v -= 0.3;
                    break;
                }
                case 4:
                    v = 0.15 + 0.55 * broad[i] + 0.3 * coarse[i];
                    break;
                default: {  // creases: sharp ridges where the broad noise crosses its middle
                    const double ridge = 1.0 - std::fabs(broad[i] - 0.5) * 2.0;
                    v = 0.3 + 0.5 * std::pow(ridge, 3) + 0.2 * coarse[i];
                    break;
                }
            }
            out[i] = clamp_byte(v * 255);
        }
    return out;
}

// Two tip pictures: a round bristle brush and a flat brush.
Bytes brush_tip(bool flat) {
    constexpr int n = 128;
    Bytes out(n * n);
    Noise noise(flat ? 7 : 3);
    std::vector<int> bristle(n);
    for (auto& b : bristle) b = 120 + noise.next() / 2;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double dx = (x - 63.5) / 63.5, dy = (y - 63.5) / 63.5;
            double v;
            if (flat) {  // a wide, short rectangle with soft ends and streaks across it
                const double ex = std::fmax(0.0, 1 - std::pow(std::fabs(dx), 6));
                const double ey = std::fmax(0.0, 1 - std::pow(std::fabs(dy) * 2.6, 4));
                v = 255 * ex * ey * bristle[y] / 255.0;
            } else {  // a disc of bristle tufts, fuller in the middle
                const double d = std::sqrt(dx * dx + dy * dy);
                v = d >= 1 ? 0 : (1 - d * d) * bristle[(x * 7 + y * 3) % n];
            }
            out[y * n + x] = clamp_byte(v);
        }
    return out;
}

// A 100 x 100 RGBA stamp; alpha carries the shape.
Bytes stamp(int s) {
    constexpr int n = 100;
    Bytes out(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double dx = (x - 49.5) / 49.5, dy = (y - 49.5) / 49.5;
            const double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
            double edge = 0;  // signed: positive inside the shape
            switch (s) {
                case 0:
                    edge = 0.9 - r;
                    break;  // disc
                case 1:
                    edge = 0.5 + 0.4 * std::fabs(std::cos(2.5 * a)) - r;
                    break;  // star
                case 2:
                    edge = 0.9 - (std::fabs(dx) + std::fabs(dy));
                    break;  // diamond
                case 3:
                    edge = std::fmin(0.9 - r, r - 0.55);
                    break;  // ring
                case 4:
                    edge = 0.8 - (std::pow(std::fabs(dx), 1.5) + std::fabs(dy - 0.1));
                    break;  // leaf
                default:
                    edge = 0.35 + 0.55 * std::fabs(std::sin(3 * a)) - r;
                    break;  // flower
            }
            std::uint8_t* p = &out[(y * n + x) * 4];
            const std::uint8_t shade = clamp_byte(255 - 90 * r);
            p[0] = p[1] = p[2] = shade;
            p[3] = clamp_byte(edge * 255 / 0.12);  // a soft rim about six pixels wide
        }
    return out;
}

Bytes rgb_picture(int w, int h, const std::function<void(int, int, std::uint8_t*)>& colour) {
    Bytes out(w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) colour(x, y, &out[(y * w + x) * 3]);
    return out;
}

Bytes grey_picture(int w, int h, const std::function<std::uint8_t(int, int)>& value) {
    Bytes out(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[y * w + x] = value(x, y);
    return out;
}

bool write_file(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tav0_make_data FOLDER\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    bool ok = true;
    for (int i = 0; i < 6; ++i)
        ok &= write_file(dir / ("Zara" + std::to_string(i + 1) + ".tn1"), paper_texture(i));
    ok &= write_file(dir / "HOSAKI1.raw", brush_tip(false));
    ok &= write_file(dir / "HOSAKI2.raw", brush_tip(true));
    for (int s = 0; s < 6; ++s) ok &= write_file(dir / ("STAMP" + std::to_string(s + 1) + ".raw"), stamp(s));

    ok &= write_file(dir / "Filt1.raw", rgb_picture(60, 60, [](int x, int y, std::uint8_t* p) {
                         p[0] = clamp_byte(x * 4.3);
                         p[1] = clamp_byte(y * 4.3);
                         p[2] = ((x / 10 + y / 10) % 2) ? 220 : 40;
                     }));
    ok &= write_file(dir / "Filt2.raw", grey_picture(60, 60, [](int x, int y) {
                         return clamp_byte(255 - std::hypot(x - 29.5, y - 29.5) * 6);
                     }));
    const auto example = [](int variant) {
        return rgb_picture(40, 40, [variant](int x, int y, std::uint8_t* p) {
            const bool check = ((x / 8 + y / 8) % 2) != 0;
            p[0] = clamp_byte(variant * 40 + x * 3);
            p[1] = clamp_byte(check ? 200 : 60 + variant * 20);
            p[2] = clamp_byte(255 - y * 5);
        });
    };
    ok &= write_file(dir / "Lay1.raw", example(1));
    ok &= write_file(dir / "Lay2.raw", example(2));
    ok &= write_file(dir / "Lay3.raw", grey_picture(40, 40, [](int x, int y) {
                         return static_cast<std::uint8_t>(std::hypot(x - 19.5, y - 19.5) < 14 ? 255 : 0);
                     }));
    ok &= write_file(dir / "Lay4.raw", grey_picture(40, 40, [](int x, int) { return clamp_byte(x * 6.5); }));
    ok &= write_file(dir / "Lay5.raw", example(3));
    ok &= write_file(dir / "Lay6.raw", example(4));
    ok &= write_file(dir / "Lay7.raw", example(5));
    ok &= write_file(dir / "COPYTES1.raw", rgb_picture(100, 100, [](int x, int y, std::uint8_t* p) {
                         p[0] = clamp_byte(128 + 120 * std::sin(x * 0.2));
                         p[1] = clamp_byte(128 + 120 * std::cos(y * 0.15));
                         p[2] = clamp_byte((x + y) * 1.27);
                     }));
    // The curve dialog's five store blocks, every map the identity: 256 entries of R, G, B, GRAY.
    Bytes blocks;
    for (int block = 0; block < 5; ++block)
        for (int v = 0; v < 256; ++v) blocks.insert(blocks.end(), 4, static_cast<std::uint8_t>(v));
    ok &= write_file(dir / "correct1.raw", blocks);
    if (!ok) {
        std::fprintf(stderr, "tav0_make_data: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
