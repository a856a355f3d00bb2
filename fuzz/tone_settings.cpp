// A tone settings file of any content: the names it gives, the bands it places and the file
// written back from them.
#include "fuzz_input.hpp"
#include "tone/tone_engine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fuzz = tav::fuzz;
    fuzz::Input in(data, size);
    const std::string text(in.rest().begin(), in.rest().end());
    const tav::ToneSettingsFile parsed = tav::parse_tone_settings(text);
    for (const std::string& name : parsed.names) {
        FUZZ_CHECK(name.size() <= 299);
        FUZZ_CHECK(name.find('/') == std::string::npos);
    }
    for (const int v : parsed.bands) FUZZ_CHECK(v == -1 || (v >= 0 && v <= 255) || (v >= 1000 && v <= 1255));

    fuzz::empty_scratch_folder();
    fuzz::write_file(fuzz::scratch_folder() / tav::tone_settings_name(1), in.rest());
    tav::ToneEngine e;
    const std::string folder = fuzz::scratch_folder().string() + "/";
    tav::tone_engine_setup(e, folder);
    FUZZ_CHECK(e.patterns.size() >= 2 && e.patterns.size() <= 3);  // the file may name itself
    for (const int v : e.bands) FUZZ_CHECK(v != -1);
    FUZZ_CHECK(tav::save_tone_settings(e, folder));
    FUZZ_CHECK(tav::parse_tone_settings(tav::format_tone_settings(e)).bands == e.bands);
    return 0;
}
