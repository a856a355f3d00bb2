// Glimwork's table files: any bytes as "glimdat0.raw", read when the tool opens, and as a preset's
// file. The tables keep their size, and a run over a small picture with them finishes.
#include "effects/glimwork.hpp"
#include "fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fuzz = tav::fuzz;
    fuzz::Input in(data, size);
    const int kind = in.byte() % 12;
    const int preset = 1 + in.byte() % 5;
    fuzz::empty_scratch_folder();
    const auto bytes = in.rest();
    fuzz::write_file(fuzz::scratch_folder() / "glimdat0.raw", bytes);
    fuzz::write_file(fuzz::scratch_folder() / tav::glim_table_file_name(preset),
                     bytes.first(bytes.size() / 2));
    const std::string folder = fuzz::scratch_folder().string() + "/";

    tav::GlimworkState state;
    tav::RgbaBuffer picture(9, 7);
    tav::GlimTool tool = tav::glim_open(state, picture, tav::BrushSettings{}, folder);
    tav::glim_apply_preset(tool, state.table, preset, folder);
    tool.choices.kind = kind;
    tool.choices.run_mode = 0;
    tav::glim_execute(tool, state.table, nullptr);
    FUZZ_CHECK(tool.result.bytes.size() == picture.bytes.size());
    // The bytes the file holds are the table's, in entry order.
    for (std::size_t i = 0; i < std::min<std::size_t>(bytes.size() / 2, tav::GlimTable::file_bytes); ++i)
        FUZZ_CHECK(state.table.first[i / 4][i % 4] == bytes[i]);
    return 0;
}
