/*
 * Carries out the picture file and clipboard commands for the main frame. bind ties each command
 * id to a handler, and the handlers open, save, copy and paste pictures, read and write the raw
 * colour and alpha files, and keep the recent files list in the profile. Decoded and encoded
 * pictures pass through state.image_load_buffer, so each command fills that buffer and uses it
 * before the next one can. Failures are shown to the user through tell or a modal dialog, and the
 * handlers then return null or false.
 */
#include "image/file_commands.hpp"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>

#include "codecs/picture_codec.hpp"
#include "common/replacing_file.hpp"
#include "image/file_dialogs.hpp"
#include "image/image_window.hpp"
#include "image/picture_files.hpp"
#include "image/raw_files.hpp"
#include "image/window_render.hpp"
#include "image/window_setup.hpp"
#include "layers/layer_panel.hpp"
#include "layers/refresh_plan.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/ok_dialog.hpp"
#include "shell/startup.hpp"
#include "shell/tav0_app.hpp"

namespace tav::app {

namespace {

// Shown by has_layer_or_say_so whenever an alpha command targets a window without a layer.
const char* const layer_needed_message =
    "アルファデータを読み書きするには、\nレイヤーが必要です。\nメニュー ＞ レイヤー操作 ＞ WIN >> LAYER "
    "を、\n実行してください。";
// Asked after a successful "save as", through offer_alpha_save.
const char* const alpha_save_question =
    "アルファマスクデータを保存しますか？\n保存する場合は、\n「 メニュー -> ファイル -> ALPセーブ "
    "」で、\n保存します。";
const char* const unknown_extension_message =
    "保存できませんでした。\nファイル名の拡張子を .bmp .png .jpg のどれかにしてください。";
const char* const missing_file_message = "ファイルが見つかりません。";

const QString picture_filters = QStringLiteral("BMP/PNG/JPG (*.bmp *.png *.jpg);;All Files (*)");
// Each save entry names one format, but save_picture takes the format from the chosen name's
// extension, not from the entry.
const QString save_filters = QStringLiteral("BMP (*.bmp);;PNG (*.png);;JPG (*.jpg);;All Files (*)");
const QString raw_filters = QStringLiteral("RGB/ALP/RAW Files (*.RGB *.ALP *.RAW);;All Files (*)");
const QString alpha_filters = QStringLiteral("ALP/RAW Files (*.ALP *.RAW);;All Files (*)");

// mimeData can be null, so it is checked before hasImage.
bool clipboard_has_image() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

}  // namespace

FileCommands::FileCommands(CTav0App& app, IniDocument& profile) : app_(app), profile_(profile) {}

void FileCommands::bind(CMainFrame& f) {
    AppState& state = app_.state();
    f.bind(cmd::file_open, [this, &f, &state] {
        const QString path = ask_path(&f, state.work_path, QFileDialog::AcceptOpen, picture_filters, {});
        if (!path.isEmpty()) open_picture(path);
    });
    f.bind_window(cmd::file_save, [this](ImageWindow& w) { save(w); });
    f.bind_window(cmd::file_save_as, [this](ImageWindow& w) { save_as(w); });
    f.bind_window(cmd::edit_copy, [this](ImageWindow& w) { copy_to_clipboard(w); });
    f.bind(cmd::edit_paste_new, [this] { new_from_clipboard(); });
    f.bind(cmd::load_rgb_alpha_raw, [this, &f, &state] {
        const QString path =
            ask_path(&f, state.work_path, QFileDialog::AcceptOpen, raw_filters, QStringLiteral("RGB"));
        if (!path.isEmpty()) load_raw_file(path);
    });
    f.bind_window(cmd::save_rgb_alpha_raw, [this, &f, &state](ImageWindow& w) {
        const QString path =
            ask_path(&f, state.work_path, QFileDialog::AcceptSave, raw_filters, QStringLiteral("RGB"));
        if (!path.isEmpty()) save_raw_files(w, path);
    });
    f.bind_window(cmd::save_alpha, [this](ImageWindow& w) { ask_then_save_alpha(w); });
    f.bind_window(cmd::load_alpha, [this, &f, &state](ImageWindow& w) {
        if (!has_layer_or_say_so(w)) return;
        const QString path =
            ask_path(&f, state.work_path, QFileDialog::AcceptOpen, alpha_filters, QStringLiteral("ALP"));
        if (!path.isEmpty()) load_alpha_file(w, path);
    });
    f.bind_recent_files([this](int index) { open_recent(index); });
    connect(&f, &CMainFrame::files_dropped, this, [this](const QStringList& paths) {
        // Only dropped paths that are plain files are opened; folders and other entries are
        // skipped.
        for (const QString& path : paths)
            if (QFileInfo(path).isFile()) open_picture(path);
    });

    // "クリップボードから新規作成" is offered only while the clipboard holds a picture; the
    // frame enables its commands wholesale, so the clipboard has the last word.
    QAction* paste = f.action(cmd::edit_paste_new);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &FileCommands::update_clipboard_command);
    // When the frame enables all its commands, paste would come back on as well; this switches it
    // straight off again if the clipboard holds no picture.
    connect(paste, &QAction::enabledChanged, this, [paste](bool enabled) {
        if (enabled && !clipboard_has_image()) paste->setEnabled(false);
    });
    // Sets the starting state, since dataChanged fires only on later clipboard changes.
    update_clipboard_command();
}

void FileCommands::read_recent_files() {
    recent_.read(profile_);
    // The frame may not exist yet when the list is first read; the list is kept either way.
    if (CMainFrame* f = app_.main_frame()) f->set_recent_files(recent_.paths());
}

void FileCommands::remember(const QString& path) {
    recent_.add(path);
    // Each addition is written to the profile at once, so the profile always holds the current
    // list.
    recent_.write(profile_);
    if (CMainFrame* f = app_.main_frame()) f->set_recent_files(recent_.paths());
}

void FileCommands::open_recent(int index) {
    // Out-of-range indices are ignored.
    if (index < 0 || index >= recent_.paths().size()) return;
    const QString path = recent_.paths()[index];
    // A file gone since it was listed is dropped from the list and the profile, and the message
    // names its path.
    if (!QFileInfo(path).isFile()) {
        recent_.remove(path);
        recent_.write(profile_);
        app_.main_frame()->set_recent_files(recent_.paths());
        tell(QString::fromUtf8(missing_file_message) + QStringLiteral("\n") + path);
        return;
    }
    open_picture(path);
}

void FileCommands::update_clipboard_command() {
    if (QAction* paste = app_.main_frame()->action(cmd::edit_paste_new))
        paste->setEnabled(clipboard_has_image());
}

void FileCommands::tell(const QString& text) {
    QMessageBox::warning(app_.main_frame(), QStringLiteral("tav0"), text);
}

ImageWindow* FileCommands::open_picture(const QString& path) {
    AppState& state = app_.state();
    // The file is decoded into state.image_load_buffer, and the new window is sized from that
    // buffer.
    switch (codecs::decode_picture(path, state.image_load_buffer)) {
        case codecs::DecodeResult::too_large:
            tell(QString::fromUtf8(CDIB::unsupported_size_message()));
            return nullptr;
        case codecs::DecodeResult::failed:
            tell(QString::fromStdString(unreadable_picture_text(native(path))));
            // When blank_window_for_unreadable_picture returns false, the command ends with no
            // window.
            if (!blank_window_for_unreadable_picture(state)) return nullptr;
            // A blank new picture, not bound to the file: saving it must not replace that file.
            state.new_image.headerless_load = false;
            return app_.create_image_window(
                {WindowSource::new_data, state.new_image_size.width, state.new_image_size.height});
        case codecs::DecodeResult::decoded:
            break;
    }
    const RgbaBuffer& loaded = state.image_load_buffer;
    NewWindowRequest request{WindowSource::file, loaded.width, loaded.height};
    request.file_path = native(QFileInfo(path).absoluteFilePath());
    // The file's folder is the work folder before the window is named after it.
    state.work_path = folder_of(request.file_path);
    ImageWindow* window = app_.create_image_window(request);
    if (!window) return nullptr;
    // Only a file that opened in a window joins the recent list.
    remember(path);
    return window;
}

bool FileCommands::save_picture(ImageWindow& window, const QString& path) {
    AppState& state = app_.state();
    CBitmapView& view = window.view();
    prepare_picture_save(state, view, window.layer());
    window.refresh(true);
    // A name that picture_format_for cannot place is refused with a message, and nothing is
    // written.
    const PictureFormat format = picture_format_for(native(path));
    if (format == PictureFormat::unknown) {
        tell(QString::fromUtf8(unknown_extension_message));
        return false;
    }
    std::error_code reason;
    // Encodes state.image_load_buffer; on failure the text for the error code is shown and the
    // window keeps its old name.
    if (!codecs::encode_picture(path, format, state.image_load_buffer, reason)) {
        tell(QString::fromStdString(save_failure_text(reason)));
        return false;
    }
    // Only after a good write is the window bound to the new absolute path, retitled and
    // remembered.
    finish_picture_save(state, view, window.layer(), native(QFileInfo(path).absoluteFilePath()));
    names_changed(window);
    remember(path);
    return true;
}

void FileCommands::names_changed(ImageWindow& window) {
    window.show_title();
    // The layer panel is redrawn too when it exists.
    if (CLayerDlg1* panel = app_.layer_panel()) panel->redraw();
}

void FileCommands::save(ImageWindow& window) {
    const std::string& path = window.view().file_path;
    // SaveRoute::ask sends the window through save_as and its file dialog.
    switch (save_route(path)) {
        case SaveRoute::picture:
            save_picture(window, from_native(path));
            break;
        case SaveRoute::raw:
            save_raw_files(window, from_native(path));
            break;
        case SaveRoute::ask:
            save_as(window);
            break;
    }
}

void FileCommands::save_as(ImageWindow& window) {
    const QString path = ask_path(app_.main_frame(), app_.state().work_path, QFileDialog::AcceptSave,
                                  save_filters, QStringLiteral("BMP"));
    // A cancelled dialog or a failed save ends here, and no alpha save is offered.
    if (path.isEmpty() || !save_picture(window, path)) return;
    // The window takes the focus back from the file dialog: that is the activation that asks.
    QTimer::singleShot(0, &window, [this, &window] { offer_alpha_save(window); });
}

void FileCommands::copy_to_clipboard(ImageWindow& window) {
    AppState& state = app_.state();
    // The drafter's range, from canvas into the window's own coordinates.
    const DrafterState& d = state.drafter;
    const CLayer2* own = window.layer();
    // Without a layer the offset is zero and the range is used as it stands; with origin (20, 10),
    // a range starting at (100, 50) becomes (80, 40).
    const Point o = own ? Point{own->origin_x, own->origin_y} : Point{};
    const Rect range{d.last_range_start.x - o.x, d.last_range_start.y - o.y, d.last_range_end.x - o.x,
                     d.last_range_end.y - o.y};
    // The range is copied into the shared load buffer; when that fails, the clipboard is left as
    // it was.
    if (!copy_range_to_load_buffer(window.view(), window.layer(), range, state.image_load_buffer)) return;
    QGuiApplication::clipboard()->setImage(codecs::image_of(state.image_load_buffer));
}

ImageWindow* FileCommands::new_from_clipboard() {
    if (!clipboard_has_image()) return nullptr;
    const QImage image = QGuiApplication::clipboard()->image();
    // A null image ends the command, just as a clipboard without an image does.
    if (image.isNull()) return nullptr;
    AppState& state = app_.state();
    // A picture the buffer cannot take is refused with the same size message as a file that is too
    // large.
    if (!codecs::buffer_of(image, state.image_load_buffer)) {
        tell(QString::fromUtf8(CDIB::unsupported_size_message()));
        return nullptr;
    }
    return app_.create_image_window(
        {WindowSource::clipboard, state.image_load_buffer.width, state.image_load_buffer.height, 0, 0});
}

ImageWindow* FileCommands::load_raw_file(const QString& path) {
    AppState& state = app_.state();
    // The file is not read here: its path and name are left in state with headerless_load set, and
    // then app_.new_image() is called.
    state.pending_file_path = native(path);
    state.pending_file_name = file_name_of(state.pending_file_path);
    state.new_image.headerless_load = true;
    return app_.new_image();
}

bool FileCommands::save_raw_files(ImageWindow& window, const QString& path) {
    const RawSaveResult result =
        save_colour_and_alpha(app_.state(), window.view(), window.layer(), native(path));
    // Only a complete save updates the title and the layer panel; otherwise the error text is
    // shown.
    if (!result.complete) {
        tell(QString::fromStdString(save_failure_text(result.error)));
        return false;
    }
    names_changed(window);
    return true;
}

bool FileCommands::save_alpha_file(ImageWindow& window, const QString& path) {
    // Alpha data needs a layer; without one the user is told and nothing is written.
    if (!has_layer_or_say_so(window)) return false;
    const RawSaveResult result = save_alpha(app_.state(), window.view(), window.layer(), native(path));
    if (!result.complete) tell(QString::fromStdString(save_failure_text(result.error)));
    return result.complete;
}

bool FileCommands::load_alpha_file(ImageWindow& window, const QString& path) {
    if (!has_layer_or_say_so(window)) return false;
    AppState& state = app_.state();
    state.pending_file_path = native(path);
    const RawLoadResult result =
        load_alpha_for_window(state, window.view(), window.layer(), state.pending_file_path);
    // A refused ".IPR" is reported, but the alpha file read still counts.
    if (result.refused) tell(QString::fromUtf8(unusable_ipr_message));
    // An ".IPR" alone still moves the picture.
    if (!result.alpha_read && !result.ipr_read) return false;
    rebuild_titles(window.view(), state);
    window.show_title();
    // An ".IPR" may have moved the layer: the composite changes where it was too.
    const int id = window.view().window_id;
    // A whole refresh when an ".IPR" was read; otherwise only this window's layer is refreshed.
    app_.carry_out(result.ipr_read ? plan_whole_refresh(state.layer_table, {id})
                                   : plan_layer_refresh(state.layer_table, id, {}, true));
    // Reports only the alpha read, so a load of an ".IPR" alone returns false after refreshing.
    return result.alpha_read;
}

void FileCommands::ask_then_save_alpha(ImageWindow& window) {
    if (!has_layer_or_say_so(window)) return;
    const QString path = ask_path(app_.main_frame(), app_.state().work_path, QFileDialog::AcceptSave,
                                  alpha_filters, QStringLiteral("ALP"));
    if (!path.isEmpty()) save_alpha_file(window, path);
}

void FileCommands::offer_alpha_save(ImageWindow& window) {
    if (!window.view().ask_alpha_save) return;
    // The flag is cleared before the layer check, so each time it is set it brings at most one
    // question.
    window.view().ask_alpha_save = false;
    if (!window.layer()) return;
    if (confirm(QString::fromUtf8(alpha_save_question), app_.main_frame())) ask_then_save_alpha(window);
}

bool FileCommands::has_layer_or_say_so(ImageWindow& window) {
    if (window.layer()) return true;
    // The message is modal: the command waits until it is closed, then returns false.
    COk1 message(QString::fromUtf8(layer_needed_message), app_.main_frame());
    message.exec();
    return false;
}

}  // namespace tav::app
