// The application's side of crash recovery: the autosave, the offer at start-up and the restore.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <algorithm>
#include <ctime>

#include "image/image_window.hpp"
#include "image/raw_files.hpp"
#include "image/window_layer.hpp"
#include "image/window_setup.hpp"
#include "layers/layer_creation.hpp"
#include "layers/layer_panel.hpp"
#include "shell/autosave.hpp"
#include "shell/main_frame.hpp"
#include "shell/recovery_dialogs.hpp"
#include "shell/recovery_folder.hpp"
#include "shell/session_snapshot.hpp"
#include "shell/tav0_app.hpp"

namespace tav::app {

namespace {

// Seconds between autosaves instead of the profile's minutes, read once at start: a testing aid.
constexpr const char* autosave_seconds_variable = "TAV0_AUTOSAVE_SECONDS";

std::string recovery_root_folder() {
    return recovery_root(qEnvironmentVariable("XDG_STATE_HOME").toStdString(),
                         QFile::encodeName(QDir::homePath()).toStdString());
}

std::chrono::milliseconds interval_of(int minutes) {
    return std::chrono::minutes(minutes);
}

std::string in_folder(const std::string& folder, const std::string& name) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

// Closes the window at once rather than at the next turn of the event loop, so that its layer is
// without a window before the session is saved again.
void close_window(ImageWindow& window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget())) {
        frame->close();
        delete frame;
    }
}

}  // namespace

void CTav0App::note_pixels_changed(int window_id) {
    if (autosave_) autosave_->changes().pixels_changed(window_id);
}

void CTav0App::start_autosave() {
    if (autosave_) return;
    autosave_ = std::make_unique<Autosave>(
        state_,
        [this] {
            SnapshotSources sources{state_, {}, nullptr};
            for (ImageWindow* w : image_windows()) sources.windows.push_back(&w->view());
            if (ImageWindow* active = frame_->active_image_window()) sources.active = &active->view();
            return sources;
        },
        recovery_root_folder());
    bool seconds_given = false;
    const int seconds = qEnvironmentVariableIntValue(autosave_seconds_variable, &seconds_given);
    if (seconds_given && seconds > 0)
        autosave_->set_interval(std::chrono::seconds(seconds));
    else
        autosave_->set_interval(interval_of(state_.autosave_minutes));
}

void CTav0App::set_autosave_minutes_command() {
    int minutes = state_.autosave_minutes;
    if (!ask_autosave_minutes(minutes, frame_.get())) return;
    state_.autosave_minutes = minutes;
    autosave_->set_interval(interval_of(minutes));
}

void CTav0App::offer_recovery() {
    const RecoveryScan scan = scan_recovery(autosave_->root());
    const std::time_t now = std::time(nullptr);
    // Damaged, partial and older folders are never offered, but never thrown away either.
    for (const std::string& folder : scan.damaged) keep_aside(folder, now);
    if (scan.offer.empty()) return;
    const QString marker =
        QFile::decodeName(QByteArray::fromStdString(in_folder(scan.offer, complete_marker_name)));
    CRecoveryDlg dialog(QFileInfo(marker).lastModified(), frame_.get());
    if (dialog.exec() != QDialog::Accepted || !restore_session(scan.offer)) {
        keep_aside(scan.offer, now);
        return;
    }
    if (!autosave_->active()) {
        // No autosave will take the restored session over: the folder stays, set aside.
        keep_aside(scan.offer, now);
        return;
    }
    // The restored session goes into this program's own folder at once; the old one goes after.
    autosave_->remove_after_next_save(scan.offer);
    autosave_->save_now();
}

bool CTav0App::restore_session(const std::string& folder) {
    const std::optional<SessionSnapshot> manifest = read_session_manifest(folder);
    const QString list = QFile::decodeName(QByteArray::fromStdString(in_folder(folder, session_list_name)));
    // The recovery folder is no folder of the user's: the work folder and the list stay theirs.
    const std::string work_path = state_.work_path, layer_list_path = state_.layer_list_path;
    const int loaded = load_layer_list(list, LayerListMode::replace);
    state_.work_path = work_path;
    state_.layer_list_path = layer_list_path;
    if (loaded < 0) return false;
    if (!manifest) return true;  // the pictures came back; their names could not

    LayerTable& table = state_.layer_table;
    ImageWindow* active = nullptr;
    std::vector<int> ids_by_position(manifest->layers.size() + 1, 0);
    for (std::size_t i = 0; i < manifest->layers.size(); ++i) {
        const SnapshotPicture& p = manifest->layers[i];
        const int k = static_cast<int>(i + 1);
        // The list named every layer after its raw file.
        const std::string listed = snapshot_file_base(true, k) + ".RGB";
        CLayer2* layer = nullptr;
        for (int n = 1; n <= table.count() && !layer; ++n)
            if (table.layer_at(n)->file_name == listed) layer = table.layer_at(n);
        if (!layer) continue;
        ids_by_position[k] = layer->layer_id;
        layer->file_name = p.layer_name;
        layer->colour_correct = p.colour_correct;
        layer->display_flip = p.display_flip;
        layer->checker_display = p.checker_display;
        layer->tone_mode = p.tone_mode;
        layer->tone_params = p.tone_params;
        ImageWindow* window = window_of_layer(layer->layer_id);
        if (!window) continue;
        if (!p.has_window) {
            close_window(*window);  // the layer keeps its pixels
            continue;
        }
        CBitmapView& view = window->view();
        view.file_name = p.window_name;
        view.file_path = p.window_path;
        view.display_channel = p.display_channel;
        if (manifest->active == std::string("L").append(std::to_string(k))) active = window;
    }

    for (std::size_t i = 0; i < manifest->windows.size(); ++i) {
        const SnapshotPicture& p = manifest->windows[i];
        ImageWindow* window =
            create_image_window({WindowSource::new_data, p.width(), p.height(), p.origin_x, p.origin_y});
        if (!window) continue;
        CBitmapView& view = window->view();
        // The window had no layer; the one it was just given goes again.
        if (const int position = table.find_layer(view.window_id)) remove_layer(table, position);
        follow_window_layer(table, view);
        RawLoadOptions options;
        options.path = in_folder(folder, snapshot_file_base(false, static_cast<int>(i + 1)) + ".RGB");
        options.width = p.width();
        options.height = p.height();
        options.origin_from_ipr = false;
        load_raw(view, options);
        copy_picture_to_undo(view, nullptr);
        view.file_name = p.window_name;
        view.file_path = p.window_path;
        view.display_channel = p.display_channel;
        if (manifest->active == std::string("W").append(std::to_string(i + 1))) active = window;
    }

    state_.newdata_counter = std::max(state_.newdata_counter, manifest->newdata_counter);
    table.new_name_counter = std::max(table.new_name_counter, manifest->new_name_counter);
    if (manifest->select > 0 && manifest->select < static_cast<int>(ids_by_position.size()) &&
        table.find_layer(ids_by_position[manifest->select]))
        table.select_id = ids_by_position[manifest->select];
    if (manifest->active_layer > 0 && manifest->active_layer < static_cast<int>(ids_by_position.size()) &&
        table.find_layer(ids_by_position[manifest->active_layer]))
        table.active_id = ids_by_position[manifest->active_layer];
    if (active)
        if (auto* frame = qobject_cast<QMdiSubWindow*>(active->parentWidget()))
            frame_->mdi_area()->setActiveSubWindow(frame);
    state_.first_image_created = 1;
    layers_restructured();  // titles, pictures and the panel follow the restored names
    return true;
}

}  // namespace tav::app
