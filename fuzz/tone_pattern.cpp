// A tone pattern file of any length and content in the data folder, picked up by the folder scan
// and placed in a band by the settings file; then the pixel mapping and the tone paper over it.
#include <array>

#include "fuzz_input.hpp"
#include "tone/tone_engine.hpp"
#include "tone/tone_paper.hpp"
#include "tone/tone_pixel.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fuzz = tav::fuzz;
    fuzz::Input in(data, size);
    const int band = in.byte() % 16;
    const int r = in.byte(), g = in.byte(), b = in.byte();
    fuzz::empty_scratch_folder();
    fuzz::write_file(fuzz::scratch_folder() / "pattern.tn1", in.rest());
    std::string settings = "$";
    settings += std::to_string(band);
    settings += ":1;\n";
    const auto* text = reinterpret_cast<const std::uint8_t*>(settings.data());
    fuzz::write_file(fuzz::scratch_folder() / tav::tone_settings_name(1), {text, settings.size()});

    tav::ToneEngine e;
    e.switches.custom = true;
    tav::tone_engine_setup(e, fuzz::scratch_folder().string() + "/");
    FUZZ_CHECK(e.patterns.size() == 3);
    FUZZ_CHECK(e.listed(1) != nullptr);
    for (const int v : e.table128.values) FUZZ_CHECK(v >= 0 && v <= 255);
    const tav::ToneMapping m{&e.table8, &e, {0, true, true}, false};
    for (int y = -3; y < 3; ++y)
        for (int x = -3; x < 3; ++x) {
            int cr = r, cg = g, cb = b, ca = 9;
            tav::tone_pixel(m, x * 61, y * 47, cr, cg, cb, ca);
            FUZZ_CHECK(cr >= 0 && cr <= 255 && cr == cg && cg == cb);
        }
    std::array<std::uint8_t, tav::tone_pattern_bytes> paper{};
    tav::tone_paper_from_pattern(e, 1, paper);
    tav::tone_paper_from_level(e, r, paper);
    return 0;
}
