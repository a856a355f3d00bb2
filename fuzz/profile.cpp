// The profile: any text parses, reads into the settings within their ranges, and writes back as a
// text that parses to the same profile.
#include <cstdlib>
#include <string_view>

#include "fuzz_input.hpp"
#include "shell/ini_document.hpp"
#include "shell/settings.hpp"
#include "shell/startup.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tav::IniDocument profile = tav::IniDocument::parse(text);
    const std::string written = profile.serialise();
    FUZZ_CHECK(tav::IniDocument::parse(written).serialise() == written);

    // The application state is large; only the parts the settings go into start afresh.
    static const tav::AppState pristine;
    static tav::AppState state, again;
    for (tav::AppState* s : {&state, &again}) {
        s->brush = pristine.brush;
        s->palette = pristine.palette;
        s->update_timing = pristine.update_timing;
    }
    tav::read_settings(profile, state);
    const tav::BrushSettings& b = state.brush;
    FUZZ_CHECK(b.size >= 0 && b.size <= 63);
    FUZZ_CHECK(state.update_timing.update_timing_count >= 1 &&
               state.update_timing.update_timing_count <= 9999);
    if (const auto work = profile.get("PATH", "workpath")) tav::decide_work_path(*work, "/tmp/");

    tav::IniDocument rewritten = profile;
    tav::write_settings(state, rewritten);
    tav::read_settings(tav::IniDocument::parse(rewritten.serialise()), again);
    FUZZ_CHECK(again.brush.size == b.size && again.brush.density == b.density);
    return 0;
}
