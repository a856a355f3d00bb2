// What happens to a picture once the image library has decoded it: its RGBA pixels and size
// become a window (picture, layer, composite) that is then drawn. Opened as a file or pasted.
//
// Bytes: flags, width (2 bytes), height (2 bytes), then the pixels, zero-filled when short.
#include <algorithm>
#include <cstdlib>

#include "fuzz_input.hpp"
#include "image/window_render.hpp"
#include "image/window_setup.hpp"
#include "shell/app_state.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fuzz = tav::fuzz;
    fuzz::Input in(data, size);
    const int flags = in.byte();
    const int width = in.u16(), height = in.u16();
    // A decoder reports at most the largest side the program takes; the area stays small here.
    if (width > tav::CDIB::max_side + 1 || height > tav::CDIB::max_side + 1 ||
        static_cast<long long>(width) * height > (1 << 16))
        return 0;

    tav::AppState& state = fuzz::fresh_state();
    state.image_load_buffer = tav::RgbaBuffer(width, height);
    const auto pixels = in.rest();
    std::copy_n(pixels.begin(), std::min(pixels.size(), state.image_load_buffer.bytes.size()),
                state.image_load_buffer.bytes.begin());
    state.brush.set_current_colour({static_cast<std::uint8_t>(flags), 0, 0});

    tav::CBitmapDoc doc;
    tav::CBitmapView view;
    view.document = &doc;
    view.flip_mode = (flags >> 1) & 1;
    view.display_channel = (flags & 4) ? 2 : 1;
    tav::NewWindowRequest request{(flags & 1) ? tav::WindowSource::clipboard : tav::WindowSource::file, width,
                                  height};
    if (request.source == tav::WindowSource::file)
        request.file_path = (fuzz::scratch_folder() / "decoded.png").string();
    if (tav::set_up_image_window(state, request, view) != tav::WindowResult::created) {
        FUZZ_CHECK(width < 1 || height < 1 || width > tav::CDIB::max_side || height > tav::CDIB::max_side);
        return 0;
    }
    FUZZ_CHECK(view.undo_buffer.bytes == state.image_load_buffer.bytes);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = state.image_load_buffer.at(x, y);
            const tav::Rgb shown = doc.dib.get_pixel(x, y);
            if (view.display_channel == 1) FUZZ_CHECK(shown == (tav::Rgb{p[0], p[1], p[2]}));
        }
    tav::render_window(view, state, tav::whole_window(view));
    return 0;
}
