// Writes the built-in screen-tone set: the two reservations, tone patterns of our own design
// (128 x 128 bytes, 255 = full ink, each tiling seamlessly) and the settings file of every tone
// set, which names the patterns and assigns a family of densities to the sixteen bands.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Builds a set of 128 x 128 one-byte-per-pixel tiles, each pattern function handing draw an ink
// predicate that yields 255 or 0 per pixel in row-major order. main appends the patterns to one
// list in a fixed order; the family helper records the start index and count of each run that can
// serve as a tone set's bands. It then writes a solid black and a solid white tile, every listed
// pattern under its name, and ten ToneSet text files. Each text file lists every pattern by
// identifier and maps sixteen bands to identifiers taken from one family.
constexpr int n = 128;
constexpr double pi = 3.14159265358979;
using Bytes = std::vector<std::uint8_t>;
using Ink = std::function<bool(int x, int y)>;

struct Pattern {
    std::string name;
    Bytes bytes;
};

// Pixel (x, y) lands at out[y * n + x], the same indexing that sand and grains use for their value
// arrays.
Bytes draw(const Ink& ink) {
    Bytes out(n * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) out[y * n + x] = ink(x, y) ? 255 : 0;
    return out;
}

// Distance of (x, y)'s pixel centre from the centre of its period x period cell.
double cell_distance(int x, int y, double px, double py, bool offset_rows) {
    const int row = static_cast<int>(y / py);
    const double sx = x + 0.5 + (offset_rows && row % 2 ? px / 2 : 0);
    // fmod puts the pixel centre relative to its cell centre, e.g. x = 3 in period 8 gives 3.5 - 4
    // = -0.5; the tile stays seamless only because every period used divides 128.
    const double cx = std::fmod(sx, px) - px / 2, cy = std::fmod(y + 0.5, py) - py / 2;
    return std::hypot(cx, cy);
}

Bytes round_dots(int period, int percent) {
    // The radius makes the circle's area percent of the cell: for period 8 at 50%, r = 8 *
    // sqrt(0.5 / pi) ≈ 3.19. Above about 78.5% the circle would reach past the cell edges; the
    // largest value used is 70.
    const double r = period * std::sqrt(percent / 100.0 / pi);
    return draw([=](int x, int y) { return cell_distance(x, y, period, period, false) < r; });
}

Bytes square_dots(int period, int percent) {
    // The side is period * sqrt(percent / 100), but pixel centres quantize the result: at 8 and
    // 70%, half ≈ 3.35 admits 6 of 8 centres per axis, so 36 of 64 pixels (56%) are inked.
    const double half = period * std::sqrt(percent / 100.0) / 2;
    return draw([=](int x, int y) {
        const double cx = std::fmod(x + 0.5, period) - period / 2.0,
                     cy = std::fmod(y + 0.5, period) - period / 2.0;
        return std::fabs(cx) < half && std::fabs(cy) < half;
    });
}

// The ellipse area pi * a * 2a is set to percent of the 128-pixel cell; at 40%, a ≈ 2.85 and the
// vertical semi-axis is ≈ 5.71. a must stay under 4 to fit the 8-wide cell, which holds below
// about 78%.
Bytes elliptic_dots(int percent) {
    // 8 wide, 16 high cells; the ellipse is twice as tall as wide.
    const double a = std::sqrt(percent / 100.0 * 8 * 16 / (2 * pi));
    return draw([=](int x, int y) {
        const double cx = std::fmod(x + 0.5, 8.0) - 4, cy = std::fmod(y + 0.5, 16.0) - 8;
        return (cx * cx) / (a * a) + (cy * cy) / (4 * a * a) < 1;
    });
}

// Lines of `width` pixels every `period` pixels along a direction: 0 horizontal, 1 vertical,
// 2 rising, 3 falling.
Bytes lines(int direction, int period, int width) {
    return draw([=](int x, int y) {
        // Adding n keeps x - y non-negative so % never yields a negative remainder; since 8
        // divides 128, the shift does not move the lines. Direction 2 with width 3 inks pixels
        // where (x + y) % 8 is 0, 1 or 2, i.e. 3/8 of the tile.
        const int t = direction == 0 ? y : direction == 1 ? x : direction == 2 ? x + y : x - y + n;
        return t % period < width;
    });
}

Bytes cross_hatch(int period, int width) {
    // Coverage is 1 - ((period - width) / period)^2, e.g. 15/64 for period 8 and width 1.
    return draw([=](int x, int y) { return x % period < width || y % period < width; });
}

struct Noise {
    std::uint32_t state;
    // Each step is a 32-bit xorshift with shifts 13, 17 and 5; equal seeds give equal tiles.
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 1) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits divided by 2^24 give a value in [0, 1).
        return (state >> 8) / 16777216.0;
    }
};

Bytes sand(int percent, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<double> v(n * n);
    for (double& d : v) d = noise.next();
    // Each pixel is inked independently with probability percent / 100; capturing v by reference
    // is fine because draw finishes before v goes out of scope.
    return draw([&](int x, int y) { return v[y * n + x] < percent / 100.0; });
}

// Smoothed noise wrapped at 128, cut at a level: blotchy grains.
Bytes grains(int percent, std::uint32_t seed, int passes) {
    Noise noise(seed);
    std::vector<double> f(n * n);
    for (double& d : f) d = noise.next();
    for (int p = 0; p < passes; ++p) {
        std::vector<double> g(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                double s = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) s += f[((y + dy + n) % n) * n + (x + dx + n) % n];
                g[y * n + x] = s / 9;
            }
        f.swap(g);
    }
    std::vector<double> sorted = f;
    std::sort(sorted.begin(), sorted.end());
    // The cut is the value at rank percent, so about that share of pixels falls below it: at 40%,
    // index 16384 * 40 / 100 = 6553. min keeps 100% from indexing one past the end.
    const double cut = sorted[std::min<std::size_t>(sorted.size() - 1, sorted.size() * percent / 100)];
    return draw([&](int x, int y) { return f[y * n + x] < cut; });
}

// Dots of period 8 whose size follows a triangle wave across the tile, so it tiles.
Bytes gradation(int kind) {
    return draw([=](int x, int y) {
        // Kind 2 measures distance to the nearest tile corner on the torus, at most hypot(64, 64)
        // ≈ 90.5.
        const double along = kind == 0   ? x
                             : kind == 1 ? y
                                         : std::hypot(std::min(x, n - x), std::min(y, n - y));
        // For kinds 0 and 1, t is 0 at both edges and 1 at 64, e.g. along = 32 gives 0.5; kind 2
        // reaches 1 at distance 90 and holds there.
        const double t = kind == 2 ? std::min(1.0, along / 90.0) : 1 - std::fabs(along - n / 2.0) / (n / 2.0);
        // Dot coverage runs from 5% to 70% of the cell; t = 0.5 gives 37.5% and r ≈ 2.76.
        const double r = 8 * std::sqrt((0.05 + 0.65 * t) / pi);
        return cell_distance(x, y, 8, 8, false) < r;
    });
}

Bytes bricks(int height, int width) {
    return draw([=](int x, int y) {
        const int row = y / height;
        const int sx = (x + (row % 2 ? width / 2 : 0)) % width;
        // Mortar is one pixel: the top row of each course and the joint column, shifted by half a
        // brick on odd courses. Both heights give an even number of courses in 128, so the offset
        // rows match across the tile edge.
        return y % height == 0 || sx == 0;
    });
}

Bytes checks(int period) {
    return draw([=](int x, int y) { return (x / period + y / period) % 2 == 0; });
}

// Rings around the tile centre, by distance on the torus so the edges meet.
Bytes concentric(int period) {
    return draw([=](int x, int y) {
        // The distance from the centre is taken the shorter way round the tile, plus 0.5 for the
        // pixel centre, so rings meet at the edges.
        const double dx = std::min(std::abs(x - 64), n - std::abs(x - 64)) + 0.5;
        const double dy = std::min(std::abs(y - 64), n - std::abs(y - 64)) + 0.5;
        return static_cast<int>(std::hypot(dx, dy)) % period < period / 2;
    });
}

// Rays from the centre of each 64 x 64 quarter, inside a circle so the tile edges stay blank.
Bytes radial(int rays) {
    return draw([=](int x, int y) {
        const double cx = x % 64 + 0.5 - 32, cy = y % 64 + 0.5 - 32;
        const double r = std::hypot(cx, cy);
        // Pixels beyond radius 30 are blank, so each 64 x 64 quarter has a clear border; the
        // centre within 2 is blank too.
        if (r > 30 || r < 2) return false;
        const double a = std::atan2(cy, cx) + pi;
        // The angle, shifted into [0, 2 pi], is cut into 2 * rays sectors and every other one is
        // inked; 12 rays gives 24 sectors of 15 degrees.
        return static_cast<int>(a / (2 * pi) * rays * 2) % 2 == 0;
    });
}

// For example, numbered("tone_dot8_", 30, 0) gives "tone_dot8_30_0.tn1".
std::string numbered(const char* prefix, int a, int b) {
    std::string s = prefix;
    s += std::to_string(a);
    s += '_';
    s += std::to_string(b);
    s += ".tn1";
    return s;
}

std::string named(const char* prefix, int a) {
    std::string s = prefix;
    s += std::to_string(a);
    s += ".tn1";
    return s;
}

// A run of patterns of rising ink, the bands of one tone set.
struct Family {
    // Zero-based index into the pattern list, so the first member's identifier is first + 1.
    int first = 0;  // position in the list
    int count = 0;
};

bool write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // False if the file could not be opened or the write failed.
    return static_cast<bool>(out);
}

bool write_file(const std::filesystem::path& path, const Bytes& bytes) {
    return write_file(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tav0_make_tones FOLDER\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    std::vector<Pattern> list;
    // count is however many patterns add appended; patterns pushed outside any family still get
    // identifiers but are the bands of no set.
    const auto family = [&](const std::function<void()>& add) {
        Family f{static_cast<int>(list.size()), 0};
        add();
        f.count = static_cast<int>(list.size()) - f.first;
        return f;
    };

    const Family round8 = family([&] {
        for (int p = 10; p <= 70; p += 10) list.push_back({numbered("tone_dot8_", p, 0), round_dots(8, p)});
    });
    const Family round16 = family([&] {
        for (int p = 20; p <= 60; p += 20) list.push_back({numbered("tone_dot16_", p, 0), round_dots(16, p)});
    });
    for (int p = 30; p <= 60; p += 30) list.push_back({numbered("tone_dot4_", p, 0), round_dots(4, p)});
    const Family square = family([&] {
        for (int p = 10; p <= 70; p += 20) list.push_back({named("tone_square8_", p), square_dots(8, p)});
    });
    const Family ellipse = family([&] {
        for (int p = 20; p <= 60; p += 20) list.push_back({named("tone_ellipse_", p), elliptic_dots(p)});
    });
    const Family line0 = family([&] {
        for (int w = 1; w <= 7; ++w) list.push_back({numbered("tone_line0_", 8, w), lines(0, 8, w)});
    });
    const Family line90 = family([&] {
        for (int w = 1; w <= 3; ++w)
            list.push_back({numbered("tone_line90_", 8, w * 2 - 1), lines(1, 8, w * 2 - 1)});
    });
    const Family line45 = family([&] {
        for (int w = 1; w <= 3; ++w)
            list.push_back({numbered("tone_line45_", 8, w * 2 - 1), lines(2, 8, w * 2 - 1)});
    });
    for (int w = 1; w <= 2; ++w) list.push_back({numbered("tone_line135_", 8, w * 2), lines(3, 8, w * 2)});
    const Family cross = family([&] {
        for (int w = 1; w <= 3; ++w) list.push_back({numbered("tone_cross_", 8, w), cross_hatch(8, w)});
    });
    const Family sands = family([&] {
        for (int p = 10; p <= 70; p += 20) list.push_back({named("tone_sand_", p), sand(p, 100 + p)});
    });
    const Family noise = family([&] {
        for (int p = 20; p <= 60; p += 20) list.push_back({named("tone_grain_", p), grains(p, 200 + p, 3)});
    });
    for (int k = 0; k < 3; ++k) list.push_back({named("tone_gradation_", k + 1), gradation(k)});
    list.push_back({"tone_brick_8_16.tn1", bricks(8, 16)});
    list.push_back({"tone_brick_16_32.tn1", bricks(16, 32)});
    for (const int p : {4, 8, 16}) list.push_back({named("tone_check_", p), checks(p)});
    for (const int p : {4, 8}) list.push_back({named("tone_rings_", p), concentric(p)});
    for (const int r : {12, 24}) list.push_back({named("tone_rays_", r), radial(r)});

    // &= keeps writing after a failure and only remembers that one happened.
    bool ok = write_file(dir / "black_reservation.tn1", Bytes(n * n, 255));
    ok &= write_file(dir / "white_reservation.tn1", Bytes(n * n, 0));
    for (const Pattern& p : list) ok &= write_file(dir / p.name, p.bytes);

    // Identifier = list position + 1. Band 0 (the darkest levels) is black, band 15 white, the
    // bands between run from the family's densest pattern to its lightest.
    const Family families[10] = {round8, square, line0,  ellipse, line90,
                                 cross,  sands,  line45, round16, noise};
    for (int set = 1; set <= 10; ++set) {
        // Identifier 0 always names the black reservation; every pattern follows with identifier
        // position + 1.
        std::string text = "#0:black_reservation.tn1;\n";
        for (std::size_t i = 0; i < list.size(); ++i) {
            text += '#';
            text += std::to_string(i + 1);
            text += ':';
            text += list[i].name;
            text += ";\n";
        }
        const Family f = families[set - 1];
        for (int band = 0; band < 16; ++band) {
            // Bands 0 and 15 get fixed values whatever the family.
            int value = 1000;
            if (band == 15)
                value = 1255;
            else if (band > 0)
                value = f.first + 1 + (f.count - 1) * (14 - band) / 13;
            text += '$';
            text += std::to_string(band);
            text += ':';
            text += std::to_string(value);
            text += ";\n";
        }
        std::string file = "ToneSet";
        file += std::to_string(set);
        file += ".txt";
        ok &= write_file(dir / file, text);
    }
    if (!ok) {
        std::fprintf(stderr, "tav0_make_tones: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
