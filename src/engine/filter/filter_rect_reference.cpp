#include <algorithm>
#include <array>
#include <vector>

#include "filter/filter_neighbourhoods.hpp"
#include "filter/filter_rect.hpp"
#include "filter/filter_run_setup.hpp"

namespace tav {

using namespace filter_run;

// The reference reads the live picture and layer directly for every sample. To see the same
// pixels as the band run it works in the same 30-row bands: a band's results are all computed
// before any is written, so its border rows above and below see the previous band written and
// the next one not yet.

Rect filter_rect_reference(FilterSettings& s, const FilterColours& c, const FilterRunTarget& target,
                           const FilterRun& run) {
    const std::optional<RunSetup> rs = prepare_run(s, c, target, run);
    if (!rs) return {};
    const Rect& r = rs->rect;
    const Source& src = rs->src;
    struct Result {
        int x, y;
        Rgba before, value;
    };
    std::vector<Result> results;
    for (int y0 = r.y0; y0 < r.y1; y0 += filter_band_rows) {
        const int y1 = std::min(y0 + filter_band_rows, r.y1);
        results.clear();
        for (int y = y0; y < y1; ++y) {
            if ((y - r.y0) % rs->step != 0) continue;
            for (int x = r.x0; x < r.x1; x += rs->step) {
                const Rgba pixel = src.read(x, y);
                if (!rs->writable(pixel.a)) continue;
                const auto samples = [&](int ch) {
                    if (rs->paper) return paper_samples(rs->paper, x, y);
                    const int plane = rs->plane(ch);
                    FilterSamples out;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const Rgba p = src.read(std::clamp(x + dx, 0, src.width - 1),
                                                    std::clamp(y + dy, 0, src.height - 1));
                            const int v[4]{p.r, p.g, p.b, p.a};
                            out[(dy + 1) * 3 + dx + 1] = static_cast<std::uint8_t>(v[plane]);
                        }
                    return out;
                };
                results.push_back({x, y, pixel, filter_pixel(rs->kernel, rs->rule, pixel, samples)});
            }
        }
        for (const Result& res : results) {
            const auto bytes = [](const Rgba& p) {
                return std::array<std::uint8_t, 4>{
                    static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g),
                    static_cast<std::uint8_t>(p.b), static_cast<std::uint8_t>(p.a)};
            };
            const auto value = bytes(res.value);
            rs->draw(res.x, res.y, bytes(res.before).data(), value.data());
            if (rs->test) continue;
            if (const auto off = src.layer_write_offset(res.x, res.y))
                rs->store_layer_pixel(src.layer->pixels.bytes.data() + *off, value.data());
        }
    }
    return r;
}

}  // namespace tav
