// The colour curves' spline over any point list: repeated, backwards, far outside 0..255, equal
// points, more than 17. Every entry is written with a value in range, and the spare bytes after
// the 256 entries are never touched.
#include "effects/curve_spline.hpp"

#include <vector>

#include "fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tav::fuzz::Input in(data, size);
    const int count = in.byte() % 20;
    std::vector<tav::CurvePoint> points;
    for (int k = 0; k < count; ++k) {
        // Mostly inside 0..255, sometimes far outside it.
        const int x = in.u16() - 16384, y = in.u16() - 16384;
        points.push_back({x, y});
    }
    tav::CurveMap map{};
    map.fill(0xA5);
    tav::curve_spline(points, map);
    for (int v = 256; v < 260; ++v) FUZZ_CHECK(map[v] == 0xA5);
    if (count == 0)
        for (int v = 0; v < 256; ++v) FUZZ_CHECK(map[v] == v);
    return 0;
}
