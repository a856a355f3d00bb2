/*
 * Opens the command's input file into a new image window and saves a window back out, raising
 * BatchError with the path at the front of every message. open_input first checks for a regular
 * file, then adds a window to the WindowList and picks the path by file name: a known picture
 * format is decoded into state.image_load_buffer and the window is made from that file, while
 * anything else is read as raw data sized by its ".IPR" or --size, with the pending name and raw
 * options staged in state before the window is made. save_window likewise splits on the name:
 * encoded picture, alpha only, or colour with alpha.
 */
#include "picture_io.hpp"

#include <QFile>
#include <filesystem>

#include "batch_error.hpp"
#include "codecs/picture_codec.hpp"
#include "common/paths.hpp"
#include "image/cdib.hpp"
#include "image/picture_files.hpp"
#include "image/raw_files.hpp"
#include "image/window_render.hpp"
#include "image/window_setup.hpp"

namespace tav::batch {

namespace {

// QFile::decodeName turns the byte path into a QString with the local file name encoding, so
// non-ASCII names reach the codecs unchanged.
QString qt_path(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The message reads "PATH: reason", for example "in.png: no such file", and always leaves with
// Status::bad_input.
[[noreturn]] void bad_input(const std::string& path, const std::string& reason) {
    std::string message = path;
    message += ": ";
    message += reason;
    throw BatchError(Status::bad_input, message);
}

// When the path cannot be made absolute, the given path is kept rather than failing.
std::string absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.string();
}

// The error_code form does not throw, so a missing path, a folder and an unreadable entry all end
// as "no such file".
void require_regular_file(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) bad_input(path, "no such file");
}

// Every result other than WindowResult::created stops the command with bad_input.
void set_up(ImageState& state, const NewWindowRequest& request, CBitmapView& view, const std::string& path) {
    if (set_up_image_window(state, request, view) != WindowResult::created)
        bad_input(path, "the picture could not be made");
}

void open_standard_picture(ImageState& state, CBitmapView& view, const std::string& path) {
    // Both failing cases throw through the noreturn bad_input, so they never fall into the decoded
    // case; after decoding, the buffer's width and height size the window.
    switch (codecs::decode_picture(qt_path(path), state.image_load_buffer)) {
        case codecs::DecodeResult::too_large:
            bad_input(path, "pictures over 10000 pixels on a side are not supported");
        case codecs::DecodeResult::failed:
            bad_input(path, "cannot be read as a BMP, PNG or JPG picture");
        case codecs::DecodeResult::decoded:
            break;
    }
    NewWindowRequest request{WindowSource::file, state.image_load_buffer.width,
                             state.image_load_buffer.height};
    request.file_path = absolute(path);
    set_up(state, request, view, path);
}

// The size the image size dialog would offer: the ".IPR" when there is one, else --size.
ImageSize raw_size(const std::string& path, const Arguments& arguments) {
    // An unusable ".IPR" is reported before its kind is looked at, so a broken companion file is
    // not silently replaced by --size.
    const ProbeResult probe = probe_file(path);
    if (probe.ipr_invalid)
        bad_input(path, "its .IPR cannot be used: width and height must be numbers from 1 to 10000");
    if (probe.kind == 1) return {probe.info.width, probe.info.height};
    if (!arguments.size) bad_input(path, "a raw picture without .IPR needs --size WxH");
    return *arguments.size;
}

void open_raw_picture(ImageState& state, CBitmapView& view, const std::string& path,
                      const Arguments& arguments) {
    const ImageSize size = raw_size(path, arguments);
    // These fields are set on state, not on the request, which carries only the new_data source
    // and the size.
    state.pending_file_path = path;
    state.pending_file_name = file_name_of(path);
    state.new_image.headerless_load = true;
    state.new_image.raw_channel_count = arguments.raw_channels;
    set_up(state, {WindowSource::new_data, size.width, size.height}, view, path);
}

}  // namespace

// Each Window lives on the heap, so when the vector grows only the pointers move; the view and its
// document keep their addresses, and the view is tied to its own sibling document.
CBitmapView& WindowList::add() {
    windows_.push_back(std::make_unique<Window>());
    Window& w = *windows_.back();
    w.view.document = &w.document;
    return w.view;
}

void WindowList::drop_last() {
    if (!windows_.empty()) windows_.pop_back();
}

// The file is checked before a window is added, so a missing input leaves the list as it was.
CBitmapView& open_input(ImageState& state, WindowList& windows, const Arguments& arguments) {
    const std::string& path = arguments.input;
    require_regular_file(path);
    CBitmapView& view = windows.add();
    if (picture_format_for(path) != PictureFormat::unknown)
        open_standard_picture(state, view, path);
    else
        open_raw_picture(state, view, path, arguments);
    return view;
}

void write_picture(const std::string& path, const RgbaBuffer& pixels) {
    std::error_code reason;
    if (!codecs::encode_picture(qt_path(path), picture_format_for(path), pixels, reason)) {
        std::string message = path;
        message += ": not written: ";
        message += reason.message();
        throw BatchError(Status::write_failed, message);
    }
}

void save_window(ImageState& state, CBitmapView& view, const std::string& path) {
    // The layer is looked up once and used by whichever of the save paths runs.
    CLayer2* layer = window_layer(state.layer_table, view);
    // A known picture name runs prepare_picture_save first, and then state.image_load_buffer is
    // encoded.
    if (picture_format_for(path) != PictureFormat::unknown) {
        prepare_picture_save(state, view, layer);
        write_picture(path, state.image_load_buffer);
        return;
    }
    // A raw name of kind alpha writes only the alpha; every other raw name writes colour and
    // alpha.
    const RawSaveResult result = split_raw_name(path).kind == RawKind::alpha
                                     ? save_alpha(state, view, layer, path)
                                     : save_colour_and_alpha(state, view, layer, path);
    if (!result.complete) {
        std::string message = path;
        message += ": not written: ";
        message += result.error.message();
        throw BatchError(Status::write_failed, message);
    }
}

}  // namespace tav::batch
