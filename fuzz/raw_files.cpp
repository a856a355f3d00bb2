// The headerless picture files: a ".RAW", ".RGB" or ".ALP" picture (or one without a known
// extension, or a BMP's ".ALP" companion) with its ".IPR", read into a new window as the
// program does. The input chooses the names and sizes; the files are the rest of it.
//
// Bytes: flags, picture width, picture height, file width, file height, IPR length, colour file
// length (2 bytes); then the IPR text, the colour file and, with the rest, the alpha file.
#include "image/raw_files.hpp"

#include <algorithm>
#include <cstdlib>

#include "fuzz_input.hpp"
#include "image/ipr_file.hpp"
#include "image/window_render.hpp"
#include "image/window_setup.hpp"
#include "shell/app_state.hpp"

namespace {

const char* const names[] = {"pic.RAW", "pic.RGB", "pic.ALP", "pic",
                             "pic.raw", "pic.rgb", "pic.alp", "pic.BMP"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fuzz = tav::fuzz;
    fuzz::Input in(data, size);
    const int flags = in.byte();
    const int picture_width = 1 + in.byte() % 40, picture_height = 1 + in.byte() % 40;
    const int file_width = in.byte() % 48, file_height = in.byte() % 48;
    const std::size_t ipr_length = in.byte() % 41;
    const std::size_t colour_length_wanted = static_cast<std::size_t>(in.u16());

    const auto ipr = in.take(ipr_length);
    const auto files = in.rest();
    const std::size_t colour_length = std::min(colour_length_wanted, files.size());

    // The text reader alone, then the files on disk.
    const tav::IprRead parsed = tav::parse_ipr(ipr);
    if (parsed.status == tav::IprStatus::found) {
        FUZZ_CHECK(parsed.info.width >= 1 && parsed.info.width <= tav::CDIB::max_side);
        FUZZ_CHECK(parsed.info.height >= 1 && parsed.info.height <= tav::CDIB::max_side);
        FUZZ_CHECK(tav::parse_ipr(tav::format_ipr(parsed.info)).info == parsed.info);
    }

    fuzz::empty_scratch_folder();
    const std::string name = names[flags & 7];
    const std::filesystem::path folder = fuzz::scratch_folder();
    const std::string path = (folder / name).string();
    const tav::RawName raw_name = tav::split_raw_name(path);
    if (name != "pic.BMP") fuzz::write_file(path, files.first(colour_length));
    fuzz::write_file(raw_name.sibling("ALP"), files.subspan(colour_length));
    if (ipr_length > 0) fuzz::write_file(raw_name.sibling("IPR"), ipr);

    tav::AppState& state = fuzz::fresh_state();
    tav::CBitmapDoc doc;
    tav::CBitmapView view;
    view.document = &doc;
    if (tav::set_up_image_window(state, {tav::WindowSource::new_data, picture_width, picture_height}, view) !=
        tav::WindowResult::created)
        abort();

    tav::probe_file(path);
    if (name == "pic.BMP") {
        tav::load_alpha_for_window(state, view, tav::window_layer(state.layer_table, view), path);
    } else {
        tav::RawLoadOptions options;
        options.path = path;
        options.width = file_width;
        options.height = file_height;
        options.raw_channel_count = (flags >> 4) & 7;
        options.alpha_only = (flags & 8) != 0;
        options.origin_from_ipr = (flags & 128) == 0;
        tav::load_raw(view, options);
    }
    FUZZ_CHECK(view.undo_buffer.width == picture_width && view.undo_buffer.height == picture_height);
    FUZZ_CHECK(view.undo_buffer.bytes.size() == static_cast<std::size_t>(picture_width) * picture_height * 4);
    tav::render_window(view, state, tav::whole_window(view));
    return 0;
}
