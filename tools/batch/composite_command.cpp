#include <QFile>

#include "batch_error.hpp"
#include "codecs/picture_codec.hpp"
#include "commands.hpp"
#include "image/listed_window.hpp"
#include "image/picture_export.hpp"
#include "image/window_render.hpp"
#include "layers/layer_list_load.hpp"
#include "layers/layer_operations.hpp"
#include "picture_io.hpp"
#include "progress.hpp"

namespace tav::batch {

namespace {

// Opens each listed picture as the program's layer list load does: a standard picture through
// the codec, a raw one at the listed size, each as a window that becomes a layer.
class ListOpener : public LayerListOpener {
public:
    ListOpener(ImageState& state, WindowList& windows, Progress& progress)
        : state_(state), windows_(windows), progress_(progress) {}

    bool open_listed_picture(const LayerListEntry& entry, const std::string& path) override {
        progress_.show("reading " + entry.name);
        if (entry.standard_picture &&
            codecs::decode_picture(QFile::decodeName(QByteArray::fromStdString(path)),
                                   state_.image_load_buffer) != codecs::DecodeResult::decoded)
            return false;
        // A raw size beyond the limit is refused before a picture is made for it.
        if (!entry.standard_picture && !within_limit(entry.width, entry.height)) return false;
        CBitmapView& view = windows_.add();
        if (set_up_listed_window(state_, entry, path, view) != WindowResult::created) {
            windows_.drop_last();
            return false;
        }
        close_unless_base(view);
        return true;
    }

private:
    // Only the base layer's window is looked at. The others are closed once their layer exists,
    // as the program closes a window: the layer stays and composites, and the window's picture
    // and undo buffer are given back before the next picture is read.
    void close_unless_base(CBitmapView& view) {
        LayerTable& table = state_.layer_table;
        CLayer2* layer = window_layer(table, view);
        if (!layer || layer == table.base_layer() || layer->window != &view) return;
        layer->window = nullptr;
        windows_.drop_last();
    }

    static bool within_limit(int width, int height) {
        return width >= 1 && height >= 1 && width <= CDIB::max_side && height <= CDIB::max_side;
    }

    ImageState& state_;
    WindowList& windows_;
    Progress& progress_;
};

// What the base layer's window shows, opaque or with the composite's alpha.
RgbaBuffer shown_picture(const CBitmapView& view, const RgbaBuffer& composite, bool keep_alpha) {
    RgbaBuffer out = opaque_picture(view);
    if (!keep_alpha) return out;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            if (composite.contains(x, y)) out.at(x, y)[3] = composite.at(x, y)[3];
    return out;
}

}  // namespace

void run_composite(const Arguments& arguments) {
    Progress progress;
    ImageState state;
    WindowList windows;
    LayerTable& table = state.layer_table;
    ListOpener opener(state, windows, progress);
    const LayerListLoadResult loaded = load_layer_list(table, arguments.input, opener);
    if (!loaded.list_read) {
        std::string message = arguments.input;
        message += ": cannot be read as a layer list";
        throw BatchError(Status::bad_input, message);
    }
    if (loaded.loaded == 0 || !table.base_layer() || !table.base_layer()->window) {
        std::string message = arguments.input;
        message += ": none of the listed pictures could be opened";
        throw BatchError(Status::bad_input, message);
    }
    finish_layer_list_load(table, loaded);
    set_composite_on(table, 1, state.composite_correction,
                     [&progress](double position) { progress.show("compositing", position / 90); });

    CBitmapView& base = *table.base_layer()->window;
    render_window(base, state, whole_window(base));
    progress.show("writing " + arguments.output);
    write_picture(arguments.output, shown_picture(base, table.composite, arguments.alpha));
}

}  // namespace tav::batch
