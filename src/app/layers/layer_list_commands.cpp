// Layer list files in the program: saving and loading a list, the one-step save of a whole layer
// setup with its pictures, and exporting what a window shows.
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include "brush/brush_panel.hpp"
#include "brush/main_control_panel.hpp"
#include "codecs/picture_codec.hpp"
#include "common/paths.hpp"
#include "common/replacing_file.hpp"
#include "image/file_dialogs.hpp"
#include "image/image_window.hpp"
#include "image/listed_window.hpp"
#include "image/picture_export.hpp"
#include "image/window_render.hpp"
#include "image/window_setup.hpp"
#include "layers/layer_creation.hpp"
#include "layers/layer_list_dialog.hpp"
#include "layers/layer_list_file.hpp"
#include "layers/layer_panel.hpp"
#include "layers/setup_save.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"
#include "shell/wait_dialog.hpp"

namespace tav::app {

namespace {

// Used by the save list, load list and save setup file dialogs; both spellings of the extension
// are matched.
const QString list_filters = QStringLiteral("LLT Files (*.LLT *.llt);;All Files (*)");
// Offers only the two formats that export_view accepts.
const QString export_filters = QStringLiteral("PNG (*.png);;JPG (*.jpg)");

// Listed pictures open as the program opens them: a standard picture is decoded first, a raw
// one is read by its window.
class ProgramListOpener : public LayerListOpener {
public:
    // Holds references only, so it must not outlive the app or the wait; load_layer_list keeps
    // both inside one block.
    ProgramListOpener(CTav0App& app, WaitProgress& wait) : app_(app), wait_(wait) {}
    // Reports progress before each attempt, then needs a successful decode into the shared load
    // buffer for a standard picture. A failed decode or a null window gives false.
    bool open_listed_picture(const LayerListEntry& entry, const std::string& path) override {
        // Post-increment reports how many pictures were already tried: 0 before the first, 1
        // before the second, and so on.
        wait_.report(tried_++);
        if (entry.standard_picture &&
            codecs::decode_picture(from_native(path), app_.state().image_load_buffer) !=
                codecs::DecodeResult::decoded)
            return false;
        return app_.create_listed_window(entry, path) != nullptr;
    }

private:
    CTav0App& app_;
    WaitProgress& wait_;  // a list of large pictures takes a while to open
    int tried_ = 0;
};

// Starts from value-initialised rows and copies every record in order, so rows must have room for
// all of them.
BrushListRows brush_rows_of(const CustomBrushes& brushes) {
    BrushListRows rows{};
    std::copy(brushes.records.begin(), brushes.records.end(), rows.begin());
    return rows;
}

// A view over the string's own storage with no copy; it is valid only while the string lives
// unchanged.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Whether `path` already holds exactly these pixels, so that saving it again changes nothing.
bool file_holds(const QString& path, const RgbaBuffer& pixels) {
    // A missing path, or one that is a folder, never matches, so the picture gets written.
    if (!QFileInfo(path).isFile()) return false;
    RgbaBuffer on_disk;
    // A picture that fails to decode also counts as different. Otherwise it needs equal width,
    // height and every byte.
    return codecs::decode_picture(path, on_disk) == codecs::DecodeResult::decoded &&
           on_disk.width == pixels.width && on_disk.height == pixels.height && on_disk.bytes == pixels.bytes;
}

}  // namespace

// Binds the four layer-list commands. Each asks for a path in the work folder, with the extension
// used when none is typed, and an empty path means the user cancelled.
void CTav0App::bind_layer_list_commands() {
    CMainFrame& f = *frame_;
    f.bind_window(cmd::save_layer_list, [this, &f](ImageWindow&) {
        // With no layers there is nothing to save, so no dialog opens.
        if (state_.layer_table.count() == 0) return;
        const QString path =
            ask_path(&f, state_.work_path, QFileDialog::AcceptSave, list_filters, QStringLiteral("LLT"));
        if (!path.isEmpty()) save_layer_list(path);
    });
    f.bind(cmd::load_layer_list, [this, &f] {
        const QString path =
            ask_path(&f, state_.work_path, QFileDialog::AcceptOpen, list_filters, QStringLiteral("LLT"));
        if (path.isEmpty()) return;
        // The path is asked for first and the mode second; cancelling either one leaves the layers
        // untouched.
        if (const auto mode = ask_layer_list_mode(&f)) load_layer_list(path, *mode);
    });
    f.bind_window(cmd::save_layer_setup, [this, &f](ImageWindow&) {
        if (state_.layer_table.count() == 0) return;
        const QString path =
            ask_path(&f, state_.work_path, QFileDialog::AcceptSave, list_filters, QStringLiteral("LLT"));
        if (!path.isEmpty()) save_layer_setup(path);
    });
    f.bind_window(cmd::export_view, [this, &f](ImageWindow& w) {
        const QString path =
            ask_path(&f, state_.work_path, QFileDialog::AcceptSave, export_filters, QStringLiteral("png"));
        // With compositing on, what the user sees is the composite in the base layer's window.
        ImageWindow* shown =
            state_.layer_table.composite_on ? window_of_layer(state_.layer_table.base_layer_id()) : nullptr;
        // If the base layer has no window, the window the command came from is exported.
        if (!path.isEmpty()) export_view(shown ? *shown : w, path);
    });
}

// load_layer_list's opener treats a null window here as a picture that failed to open.
ImageWindow* CTav0App::create_listed_window(const LayerListEntry& entry, const std::string& path) {
    return make_image_window(
        [&](CBitmapView& view) { return set_up_listed_window(state_, entry, path, view); }, false);
}

// Returns -1 when the file is missing or the list cannot be read; otherwise it returns the number
// of layers the list loaded.
int CTav0App::load_layer_list(const QString& path, LayerListMode mode) {
    if (!QFileInfo(path).isFile()) return -1;
    const std::string list_path = native(QFileInfo(path).absoluteFilePath());
    LayerTable& table = state_.layer_table;
    // Replace mode clears the table before the list is read, so a list that then fails to read
    // leaves no layers. Append mode, or an empty table, keeps the existing layers.
    if (mode == LayerListMode::replace && table.count() > 0) {
        clear_layers(table);
        layers_restructured();
    }
    LayerListLoadResult result;
    {
        // At most eight layers: the bar moves a step for each listed picture opened.
        WaitProgress wait(wait_setup(), LayerTable::max_layers);
        // The block ends the wait and the opener before the panel and windows are updated below.
        ProgramListOpener opener(*this, wait);
        result = tav::load_layer_list(table, list_path, opener);
    }
    // A list that could not be read keeps the previous list path and work folder.
    if (!result.list_read) return -1;
    state_.layer_list_path = list_path;
    // Later file dialogs open in the list's folder.
    state_.work_path = folder_of(list_path);
    // When the load finishes with layers to show, compositing is turned on and the base layer's
    // window is shown. Otherwise the panel, if it exists, is only redrawn.
    if (finish_layer_list_load(table, result)) {
        set_compositing(true);
        show_layer_window(table.base_layer_id(), 0);
    } else if (layer_panel_) {
        layer_panel_->redraw();
    }
    // A list without a whole brush list keeps the custom brushes the user has.
    if (result.keys.brush_rows_read == CustomBrushes::count) {
        std::copy(result.keys.brush_rows.begin(), result.keys.brush_rows.end(),
                  state_.custom_brushes.records.begin());
        // The brush panel may not exist; the new rows stay in the state either way.
        if (CBrushDlg1* panel = tool_panel_->brush_panel()) panel->refresh_from_state();
    }
    // Emitted after every list that was read, even one that loaded no layer.
    emit layers_changed();
    return result.loaded;
}

bool CTav0App::save_layer_list(const QString& path) {
    // The bytes are built before anything is written, so a layer that cannot be written stops the
    // save with the old file intact.
    const LayerListBytes list = layer_list_bytes(state_.layer_table, brush_rows_of(state_.custom_brushes));
    if (!list.ok()) {
        QMessageBox::warning(frame_.get(), QStringLiteral("tav0"),
                             QString::fromStdString(unwritable_layer_text(list.unwritable_layer)));
        return false;
    }
    std::error_code reason;
    // On success the list path is remembered. Unlike loading or saving a setup, the work folder is
    // left as it is.
    if (!write_file_replacing(native(path), bytes_of(list.bytes), &reason)) {
        QMessageBox::warning(frame_.get(), QStringLiteral("tav0"),
                             QString::fromStdString(save_failure_text(reason)));
        return false;
    }
    state_.layer_list_path = native(path);
    return true;
}

bool CTav0App::save_layer_setup(const QString& path) {
    LayerTable& table = state_.layer_table;
    const QString folder = QFileInfo(path).absolutePath() + QStringLiteral("/");
    // One name per layer, indexed by position minus one; names must hold at least count entries.
    const std::vector<std::string> names = setup_picture_names(table);
    // The list names the pictures as they will be: the layers take their new names first and give
    // them back if anything cannot be written.
    std::vector<std::string> old_names;
    for (int k = 1; k <= table.count(); ++k) {
        old_names.push_back(table.layer_at(k)->file_name);
        table.layer_at(k)->file_name = names[k - 1];
    }
    // Puts every old name back and warns. It always returns false, so each failure can simply
    // return it.
    const auto refuse = [&](const std::string& text) {
        for (int k = 1; k <= table.count(); ++k) table.layer_at(k)->file_name = old_names[k - 1];
        QMessageBox::warning(frame_.get(), QStringLiteral("tav0"), QString::fromStdString(text));
        return false;
    };
    const LayerListBytes list = layer_list_bytes(table, brush_rows_of(state_.custom_brushes));
    if (!list.ok()) return refuse(unwritable_layer_text(list.unwritable_layer));

    // Each encoded picture is kept here until write_files_together runs, because files only refers
    // to it.
    std::vector<std::vector<std::uint8_t>> pictures(names.size());
    std::vector<FileToWrite> files;
    for (int k = 1; k <= table.count(); ++k) {
        const QString picture_path = folder + QString::fromStdString(names[k - 1]);
        const RgbaBuffer& pixels = table.layer_at(k)->pixels;
        // An unchanged picture is skipped. For example, with three layers of which two match their
        // files, files holds one picture plus the list.
        if (file_holds(picture_path, pixels)) continue;
        pictures[k - 1] = codecs::encoded_picture(PictureFormat::png, pixels);
        // An encoder that gives no bytes is reported as an input/output error.
        if (pictures[k - 1].empty())
            return refuse(save_failure_text(std::make_error_code(std::errc::io_error)));
        files.push_back({native(picture_path), pictures[k - 1]});
    }
    // The list goes into the same write as the pictures, so on failure refuse restores the names
    // and returns false.
    files.push_back({native(path), bytes_of(list.bytes)});
    std::error_code reason;
    if (!write_files_together(files, &reason)) return refuse(save_failure_text(reason));
    // The image folder follows the list; each window now stands for its picture file there, so
    // "上書き保存" writes to it.
    state_.work_path = native(folder);
    // A layer without a window keeps only its new file_name.
    for (int k = 1; k <= table.count(); ++k) {
        CLayer2& layer = *table.layer_at(k);
        if (ImageWindow* w = window_of_layer(layer.layer_id)) {
            w->view().file_path = native(folder + QString::fromStdString(names[k - 1]));
            w->view().file_name = names[k - 1];
            rebuild_titles(w->view(), state_);
            w->show_title();
        }
    }
    state_.layer_list_path = native(path);
    emit layers_changed();
    return true;
}

bool CTav0App::export_view(ImageWindow& window, const QString& path) {
    // The format comes from the path's extension. Any format other than PNG or JPG gets the
    // extension message, and a failed encode shows its reason.
    const PictureFormat format = picture_format_for(native(path));
    std::error_code reason;
    const bool known = format == PictureFormat::png || format == PictureFormat::jpg;
    // The window's view is exported as an opaque picture.
    if (known && codecs::encode_picture(path, format, opaque_picture(window.view()), reason)) return true;
    QMessageBox::warning(
        frame_.get(), QStringLiteral("tav0"),
        known ? QString::fromStdString(save_failure_text(reason))
              : QStringLiteral("書き出せませんでした。\nファイル名の拡張子を .png か .jpg にしてください。"));
    return false;
}

}  // namespace tav::app
