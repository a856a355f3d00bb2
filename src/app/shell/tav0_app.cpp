/*
 * Sets up and drives the application object. init_instance creates the frame, binds the commands
 * and builds the panels, then reads the profile, folders and data files, starts the autosave,
 * offers recovery and handles the command line before any start dialog. Every new image window
 * goes through make_image_window, which sets it up, adds it to the MDI area and refreshes the
 * composite and the layer panel. Pixel changes reach the autosave through note_pixels_changed and
 * reach the screen through refresh plans run by carry_out. shutdown runs once, discards the
 * autosave and writes the correction, tone and profile files.
 */
#include "shell/tav0_app.hpp"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTranslator>
#include <chrono>
#include <filesystem>

#include "brush/main_control_panel.hpp"
#include "brush/panel_tips.hpp"
#include "effects/correction_file.hpp"
#include "effects/correction_panel.hpp"
#include "image/alpha_transfer.hpp"
#include "image/file_commands.hpp"
#include "image/image_size_dialog.hpp"
#include "image/image_window.hpp"
#include "image/window_render.hpp"
#include "image/work_buffer.hpp"
#include "image/work_buffer_dialogs.hpp"
#include "layers/canvas.hpp"
#include "layers/composite.hpp"
#include "layers/layer_operations.hpp"
#include "layers/layer_panel.hpp"
#include "layers/update_timing_dialog.hpp"
#include "operations/geometry_commands.hpp"
#include "shell/autosave.hpp"
#include "shell/command_table.hpp"
#include "shell/data_folder.hpp"
#include "shell/main_frame.hpp"
#include "shell/profile_file.hpp"
#include "shell/settings.hpp"
#include "shell/startup.hpp"
#include "shell/text_dialogs.hpp"
#include "shell/wait_dialog.hpp"
#include "tone/tone_engine.hpp"

namespace tav::app {

namespace {

// These helpers convert as UTF-8. File paths elsewhere go through QFile::encodeName and decodeName
// instead.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}
std::string s(const QString& q) {
    return q.toStdString();
}

// When folder_of gives an empty string, the current folder stays as it is.
void change_to_folder(const std::string& path) {
    const std::string folder = folder_of(path);
    if (!folder.empty()) QDir::setCurrent(q(folder));
}

}  // namespace

CTav0App::CTav0App() : profile_path_(profile_path()) {
    // wait_setup hands display_hold_ to every wait. Its redraw_all hook repaints each image
    // window's viewport and the layer panel.
    display_hold_.redraw_all = [this] {
        for (ImageWindow* w : image_windows()) w->viewport()->update();
        if (layer_panel_) layer_panel_->redraw();
    };
}

WaitSetup CTav0App::wait_setup(QWidget* parent) {
    // A null parent falls back to the main frame.
    return {parent ? parent : frame_.get(), wait_after_ms_, &display_hold_};
}

bool CTav0App::load_qt_translation() {
    // The static pointer turns a second call into a no-op that returns true. A failed load
    // installs nothing, so a later call tries again.
    static QTranslator* installed = nullptr;
    if (installed) return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // release() keeps the unique_ptr from deleting the translator while QCoreApplication still
    // holds it.
    installed = translator.release();  // lives as long as the application
    QCoreApplication::installTranslator(installed);
    return true;
}

CTav0App::~CTav0App() {
    // The writer reads nothing of the windows, but it must end before the program does.
    if (autosave_) autosave_->wait();
}

bool CTav0App::init_instance(const QString& command_line) {
    // The frame must exist first, because bind_commands, the connections and create_panels all use
    // it.
    frame_ = std::make_unique<CMainFrame>();
    bind_commands();
    frame_->build_menus_and_toolbar();
    connect(frame_.get(), &CMainFrame::closing, this, &CTav0App::shutdown);
    // The lambda ignores a null sub, which arrives when no window is active, and any subwindow
    // that is not an ImageWindow.
    connect(frame_->mdi_area(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (auto* w = sub ? qobject_cast<ImageWindow*>(sub->widget()) : nullptr) window_activated(*w);
    });
    frame_->showMaximized();
    // The panels are made before the profile is read. tool_panel_->refresh_from_state below brings
    // them in step with the loaded settings.
    create_panels();

    // decide_folders and read_settings both read profile_, so the profile must be loaded before
    // them.
    profile_ = read_profile(profile_path_);
    decide_folders();
    tav::reset_palette(state_);
    read_settings(profile_, state_);
    files_->read_recent_files();
    load_data_files(state_.data_path, state_.data);
    // At start-up the paper at index 0 is selected.
    select_paper(state_.paper, state_.data, 0);
    correction_start_defaults(state_);
    // A damaged store file is left as it is; a missing one is written at the end.
    correction_file_kept_ = read_correction_file(state_.data_path, state_.correction.blocks) ||
                            !std::filesystem::exists(state_.data_path + correction_file_name);
    tool_panel_->refresh_from_state();

    // start_autosave must come before offer_recovery, which uses autosave_->root(), active() and
    // save_now().
    start_autosave();
    // Before the start dialog: a restored session makes it unnecessary.
    offer_recovery();
    // A layer list on the command line counts as started. Otherwise a restored session, which sets
    // first_image_created, also skips the start dialog.
    const bool started = handle_command_line(command_line);
    if (!started && state_.first_image_created == 0) run_start_dialog();
    // Start-up never reports failure to the caller.
    return true;
}

void CTav0App::decide_folders() {
    // The start folder, with a trailing slash added, is passed to both folder decisions.
    const std::string start = with_trailing_slash(s(QDir::currentPath()));
    DataFolderInputs in;
    in.start_folder = start;
    // A missing PATH/datapath entry becomes an empty string.
    in.profile_data_path = profile_.get("PATH", "datapath").value_or("");
    in.user_data_folder = s(user_data_folder());
    in.file_exists = [](const std::string& path) { return QFile::exists(q(path)); };
    // The user data folder gets the built-in set on first use, so it can be chosen below.
    seed_user_data_folder(user_data_folder(), built_in_data_folder());
    const DataFolderChoice data_folder = decide_data_path(in);
    state_.data_path = data_folder.used;
    state_.kept_data_path = data_folder.kept;
    state_.work_path = decide_work_path(profile_.get("PATH", "workpath").value_or(""), start);
    // From here the process runs in the work folder, so relative file names resolve there.
    change_to_folder(state_.work_path);
}

bool CTav0App::handle_command_line(const QString& command_line) {
    // The path is kept in state_ because ask_image_size later prefills the file name and path from
    // it.
    state_.pending_file_path = strip_command_line(s(command_line.trimmed()));
    switch (classify_command_line(state_.pending_file_path)) {
        case CommandLineKind::none:
            break;
        case CommandLineKind::standard_picture:
            // This case returns false, so whether the start dialog runs is left to
            // first_image_created.
            files_->open_picture(QFile::decodeName(QByteArray::fromStdString(state_.pending_file_path)));
            break;
        case CommandLineKind::layer_list: {
            state_.pending_file_name = file_name_of(state_.pending_file_path);
            state_.layer_list_path = state_.pending_file_path;
            // The list's pictures are found in its folder; the work folder stays the user's.
            const std::string kept_work_path = state_.work_path;
            // change_to_folder uses the folder part of the list's path, so the list's own pictures
            // resolve relative to it.
            change_to_folder(state_.pending_file_path);
            load_layer_list(QFile::decodeName(QByteArray::fromStdString(state_.pending_file_path)),
                            LayerListMode::append);
            state_.work_path = kept_work_path;
            // Both the stored work path and the process's current folder are put back after the
            // load.
            change_to_folder(state_.work_path);
            return true;
        }
        case CommandLineKind::headerless:
            state_.pending_file_name = file_name_of(state_.pending_file_path);
            // Only the flag is set here. ask_image_size then opens with headerless loading checked
            // and the file prefilled.
            state_.new_image.headerless_load = true;
            break;
    }
    return false;
}

bool CTav0App::ask_image_size(ImageSizeAnswer& answer) {
    ImageSizeAnswer start;
    start.width = dialog_size_.width;
    start.height = dialog_size_.height;
    start.background_kind = static_cast<int>(state_.new_image.background_kind);
    // The box is tri-state: checked when a headerless load is pending, partly checked otherwise.
    // On the way back only Checked turns into true.
    start.headerless_load = state_.new_image.headerless_load ? Qt::Checked : Qt::PartiallyChecked;
    start.headerless_pending = state_.new_image.headerless_load;
    start.file_name = q(state_.pending_file_name);
    start.file_path = QFile::decodeName(QByteArray::fromStdString(state_.pending_file_path));
    start.raw_channel_count = state_.new_image.raw_channel_count;
    start.work_path = q(state_.work_path);
    start.data_path = q(state_.data_path);
    // The folder fields take effect as they are typed.
    ImageSizeHooks hooks;
    hooks.work_path_edited = [this](const QString& text) {
        state_.work_path = with_trailing_slash(s(text));
        change_to_folder(state_.work_path);
    };
    hooks.data_path_edited = [this](const QString& text) {
        state_.data_path = with_trailing_slash(s(text));
        // A typed data path also becomes the kept data path.
        state_.kept_data_path = state_.data_path;
        reload_data_files();
    };
    CMySize1 dialog(start, frame_.get(), hooks);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The answer is stored even on cancel, so edits to size, background, channels and file carry
    // over to the next time. Only the return value decides whether a window is made.
    answer = dialog.answer();
    dialog_size_ = {answer.width, answer.height};
    state_.new_image.background_kind = static_cast<Background>(answer.background_kind);
    state_.new_image.raw_channel_count = answer.raw_channel_count;
    state_.new_image.origin_x = answer.origin_x;
    state_.new_image.origin_y = answer.origin_y;
    state_.new_image.headerless_load = answer.headerless_load == Qt::Checked;
    state_.pending_file_name = s(answer.file_name);
    state_.pending_file_path = QFile::encodeName(answer.file_path).toStdString();
    return accepted;
}

void CTav0App::run_start_dialog() {
    // The start dialog always opens at 640×480, not at any size left over from before.
    state_.new_image_size = {640, 480};
    dialog_size_ = state_.new_image_size;
    ImageSizeAnswer answer;
    const bool accepted = ask_image_size(answer);
    state_.new_image_size = {answer.width, answer.height};
    // The drafter's range follows the dialog's size even when the user cancels.
    reset_drafter_range(answer.width, answer.height);
    if (!accepted) return;
    // first_image_created is set only when the window was really created.
    if (create_image_window(
            {WindowSource::new_data, answer.width, answer.height, answer.origin_x, answer.origin_y}))
        state_.first_image_created = 1;
}

ImageWindow* CTav0App::new_image() {
    ImageSizeAnswer answer;
    // Unlike the start dialog, a cancel here creates nothing and returns null.
    if (!ask_image_size(answer)) return nullptr;
    return create_image_window(
        {WindowSource::new_data, answer.width, answer.height, answer.origin_x, answer.origin_y});
}

ImageWindow* CTav0App::create_image_window(const NewWindowRequest& request) {
    // Passing true for tell_failure makes a picture failure appear in a message box.
    return make_image_window([&](CBitmapView& view) { return set_up_image_window(state_, request, view); },
                             true);
}

ImageWindow* CTav0App::make_image_window(const std::function<WindowResult(CBitmapView&)>& set_up,
                                         bool tell_failure, const WorkProgress& render_progress) {
    auto* window = new ImageWindow(state_, *this);
    // This is read before set_up runs, so it reflects the state before this window existed.
    const bool first = state_.first_image_created == 0;
    const WindowResult result = set_up(window->view());
    if (result != WindowResult::created) {
        // A window that fails set-up is deleted before it ever joins the MDI area.
        delete window;
        // Only picture_failed has a message text. A refused window with a full layer table gets
        // the status-bar line instead.
        const char* text = result == WindowResult::picture_failed ? CDIB::create_failed_message() : nullptr;
        if (text && tell_failure)
            QMessageBox::warning(frame_.get(), QStringLiteral("tav0"), QString::fromUtf8(text));
        // Eight layers refuse a new window without a dialog; the status bar still says why.
        if (result == WindowResult::refused && state_.layer_table.full())
            frame_->show_message(QStringLiteral("レイヤーが８枚あるため、新しいウィンドウは作れません。"));
        return nullptr;
    }
    window->show_title();
    // The first picture gives the drafter its range.
    if (first) reset_drafter_range(window->view().width, window->view().height);
    // A new window counts as changed pixels, so the next autosave includes it.
    note_pixels_changed(window->view().window_id);
    if (layer_panel_) layer_panel_->show();  // every new window brings the layer panel back
    frame_->add_image_window(window);
    window->update_scroll_range();
    // render_progress lets the caller report progress for the first render.
    window->refresh(true, {}, render_progress);
    redraw_after_composite();  // a new layer changes the composite
    if (layer_panel_) layer_panel_->redraw();
    return window;
}

void CTav0App::reload_data_files() {
    load_data_files(state_.data_path, state_.data);
    // The paper keeps the same index across the reload.
    select_paper(state_.paper, state_.data, state_.paper.selected);
    forget_brush_tips(state_.brush_scratch);
    tool_panel_->refresh_from_state();
    if (layer_panel_) layer_panel_->redraw();  // the paper swatches
}

void CTav0App::reset_palette_command() {
    tav::reset_palette(state_);
    tool_panel_->refresh_from_state();
}

void CTav0App::create_panels() {
    // Because of this guard, a second call creates nothing and makes no connections.
    if (tool_panel_) return;
    tool_panel_ = new CToolDlg1(state_, state_.custom_brushes, frame_.get());
    // The panels stand in a column at the right of the screen, clear of the first image windows.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The panel goes 16 pixels in from the right and 80 down from the top of the available area.
    // For example, a screen 1920 wide (right() = 1919) and a panel 300 wide give x = 1919 − 300 −
    // 16 = 1603.
    tool_panel_->move(screen.right() - tool_panel_->frameGeometry().width() - 16, screen.top() + 80);
    tool_panel_->show();
    connect(tool_panel_, &CToolDlg1::click_mode_changed, this, [this] {
        for (ImageWindow* w : image_windows()) w->update_cursor();
    });
    connect(tool_panel_, &CToolDlg1::mask_changed, this, [this] {
        if (ImageWindow* w = frame_->active_image_window()) w->refresh(true);
    });
    auto* help = new QAction(frame_.get());
    help->setShortcut(QKeySequence(Qt::Key_F1));
    // ApplicationShortcut makes F1 work even while a floating panel has the focus.
    help->setShortcutContext(Qt::ApplicationShortcut);
    connect(help, &QAction::triggered, tool_panel_, &CToolDlg1::show_help);
    frame_->addAction(help);
    // The layer panel must exist before the side panels, because place_side_panel reads its frame
    // geometry.
    create_layer_panel();
    create_side_panels();
    create_drafter_panel();
    create_correction_panel();
    create_paint_panel();
}

QList<ImageWindow*> CTav0App::image_windows() const {
    QList<ImageWindow*> windows;
    // Subwindows that do not hold an ImageWindow are skipped. The list comes in the MDI area's
    // default creation order.
    for (QMdiSubWindow* sub : frame_->mdi_area()->subWindowList())
        if (auto* w = qobject_cast<ImageWindow*>(sub->widget())) windows.append(w);
    return windows;
}

void CTav0App::brush_changed(const StrokeOutput& output) {
    // Each flag in the stroke output triggers only its own update. A colour change reaches both
    // the colour display and the tone panel.
    if (output.colour_changed) tool_panel_->update_colour_display();
    if (output.brush_selection_changed) tool_panel_->follow_brush_selection();
    if (output.tip_preview_changed) rebuild_brush_tips(state_.brush_scratch, state_.brush, state_.data);
    if (output.brush_selection_changed && layer_panel_) layer_panel_->redraw();
    if (output.colour_changed) tone_panel_follows_colour();
}

void CTav0App::shutdown() {
    // shut_down_ makes every later call do nothing, so the files are written once.
    if (shut_down_) return;
    shut_down_ = true;
    // The user ended the program: there is nothing to recover.
    if (autosave_) autosave_->discard();
    // The load buffer is released before the files are written.
    state_.image_load_buffer = RgbaBuffer();
    // A correction file found damaged at start is left as it was and not overwritten.
    if (correction_file_kept_) write_correction_file(state_.data_path, state_.correction.blocks);
    if (state_.layer_table.tones.ready) save_tone_settings(state_.layer_table.tones, state_.data_path);
    // The settings are copied into profile_ first, so the write below saves the current state.
    write_settings(state_, profile_);
    write_profile(profile_path_, profile_);
}

void CTav0App::bind_commands() {
    CMainFrame& f = *frame_;
    QMdiArea* mdi = f.mdi_area();
    bind_fill_commands();
    f.bind(cmd::file_new, [this] { new_image(); });
    // files_ is created inside bind_commands, so init_instance can only use it (recent files,
    // opening pictures) after this call.
    files_ = std::make_unique<FileCommands>(*this, profile_);
    files_->bind(f);
    // Exit only closes the frame. Its closing signal then runs shutdown.
    f.bind(cmd::app_exit, [&f] { f.close(); });
    f.bind(cmd::reset_palette, [this] { reset_palette_command(); });
    f.bind(cmd::autosave_settings, [this] { set_autosave_minutes_command(); });
    f.bind(cmd::app_about, [&f] { show_version(&f); });
    f.bind_window(cmd::file_close, [mdi](ImageWindow&) { mdi->closeActiveSubWindow(); });
    f.bind_window(cmd::glimwork, [this](ImageWindow& w) { run_glimwork(w); });
    f.bind_window(cmd::tone, [this](ImageWindow& w) { run_tone_dialog(w); });
    f.bind_window(cmd::colour_correction, [this](ImageWindow& w) { run_curve_dialog(w); });
    f.bind_window(cmd::prism, [this](ImageWindow& w) { run_prism(w); });
    f.bind_window(cmd::binarise, [this](ImageWindow& w) { run_binarise(w); });
    f.bind_window(cmd::help_system_notes, [&f](ImageWindow&) { show_system_notes(&f); });
    f.bind_window(cmd::help_history, [&f](ImageWindow&) { show_history(&f); });
    f.bind_window(cmd::help_about_program, [&f](ImageWindow&) { show_about_program(&f); });
    f.bind_window(cmd::window_cascade, [mdi](ImageWindow&) { mdi->cascadeSubWindows(); });
    f.bind_window(cmd::window_tile, [mdi](ImageWindow&) { mdi->tileSubWindows(); });
    f.bind_window(cmd::window_arrange_icons, [&f](ImageWindow&) { f.arrange_icons(); });
    // Cut and a second window on one picture have no meaning here; they show, never enabled.
    f.keep_disabled(cmd::edit_cut);
    f.keep_disabled(cmd::window_new);
    // In the code, zoom_at_centre(false) serves zoom in and true serves zoom out, the same for the
    // menu and the toolbar commands.
    f.bind_window(cmd::zoom_in, [](ImageWindow& w) { w.zoom_at_centre(false); });
    f.bind_window(cmd::zoom_out, [](ImageWindow& w) { w.zoom_at_centre(true); });
    f.bind_window(cmd::toolbar_zoom_in, [](ImageWindow& w) { w.zoom_at_centre(false); });
    f.bind_window(cmd::toolbar_zoom_out, [](ImageWindow& w) { w.zoom_at_centre(true); });
    bind_work_buffer_commands();
    bind_layer_commands();
    bind_layer_panel_commands();
    bind_layer_list_commands();
    bind_geometry_commands(*this);
    bind_print_commands();
    f.bind_window(cmd::next_pane, [mdi](ImageWindow&) { mdi->activateNextSubWindow(); });
    f.bind_window(cmd::previous_pane, [mdi](ImageWindow&) { mdi->activatePreviousSubWindow(); });
}

void CTav0App::bind_work_buffer_commands() {
    CMainFrame& f = *frame_;
    // cmd::undo and cmd::edit_undo both run the undo form of the same dialog.
    f.bind_window(cmd::fix, [this](ImageWindow& w) { run_fix_command(w, cmd::fix); });
    f.bind_window(cmd::undo, [this](ImageWindow& w) { run_fix_command(w, cmd::undo); });
    f.bind_window(cmd::edit_undo, [this](ImageWindow& w) { run_fix_command(w, cmd::undo); });
    f.bind_window(cmd::change, [this](ImageWindow& w) { run_fix_command(w, cmd::change); });
    f.bind_window(cmd::rgb_to_alpha, [this](ImageWindow& w) { run_alpha_transfer(w, true); });
    f.bind_window(cmd::alpha_to_rgb, [this](ImageWindow& w) { run_alpha_transfer(w, false); });
    f.bind_window(cmd::alpha_invert,
                  [this](ImageWindow& w) { after_work_buffer(w, invert_alpha(w.view(), w.layer())); });
    f.bind_window(cmd::alpha_reset,
                  [this](ImageWindow& w) { after_work_buffer(w, reset_alpha(w.view(), w.layer())); });
}

void CTav0App::bind_layer_commands() {
    CMainFrame& f = *frame_;
    f.bind(cmd::update_timing, [this] { customise_update_timing(state_.update_timing, frame_.get()); });
}

void CTav0App::run_fix_command(ImageWindow& window, int command) {
    // Any command other than fix or undo is treated as change.
    const auto kind = command == cmd::fix    ? CFixdlg1::Command::fix
                      : command == cmd::undo ? CFixdlg1::Command::undo
                                             : CFixdlg1::Command::change;
    CFixdlg1 dialog(kind, frame_.get());
    if (dialog.exec() != QDialog::Accepted) {
        // A cancelled dialog still calls cancel_transfer on the shared transfer options.
        cancel_transfer(state_.transfer);
        return;
    }
    // The chosen channels are kept in state_.transfer, which every work-buffer operation below
    // reads.
    state_.transfer.transfer_channels = dialog.channels();
    switch (kind) {
        case CFixdlg1::Command::fix:
            after_work_buffer(window, fix_work_buffer(window.view(), window.layer(), state_.transfer));
            break;
        case CFixdlg1::Command::undo:
            after_work_buffer(window, undo_work_buffer(window.view(), window.layer(), state_.transfer));
            break;
        case CFixdlg1::Command::change:
            after_work_buffer(window, change_work_buffer(window.view(), window.layer(), state_.transfer));
            break;
    }
}

void CTav0App::run_alpha_transfer(ImageWindow& window, bool rgb_to_alpha) {
    // A window without a layer returns before any dialog is shown.
    if (!window.layer()) return;  // the alpha plane lives in the layer
    TransferOptions& t = state_.transfer;
    // The stored ints become booleans for the initial boxes. Accepted choices are written back, so
    // the next dialog starts from them.
    CTrans1 dialog(rgb_to_alpha ? CTrans1::Direction::rgb_to_alpha : CTrans1::Direction::alpha_to_rgb,
                   {t.transfer_red != 0, t.transfer_green != 0, t.transfer_blue != 0, t.transfer_invert != 0},
                   frame_.get());
    if (dialog.exec() != QDialog::Accepted) {
        cancel_transfer(t);
        return;
    }
    const CTrans1::Options o = dialog.options();
    t.transfer_red = o.red;
    t.transfer_green = o.green;
    t.transfer_blue = o.blue;
    t.transfer_invert = o.invert;
    after_work_buffer(window, rgb_to_alpha ? tav::rgb_to_alpha(window.view(), window.layer(), t)
                                           : alpha_to_rgb(window.view(), window.layer(), t));
}

void CTav0App::after_work_buffer(ImageWindow& window, const WorkBufferResult& result) {
    // Every work-buffer command counts as a pixel change for the autosave, even when nothing needs
    // redrawing.
    note_pixels_changed(window.view().window_id);
    switch (result.refresh) {
        case WorkBufferRefresh::none:
            break;
        case WorkBufferRefresh::picture:
            window.viewport()->update();
            break;
        case WorkBufferRefresh::layer:
            // A layer refresh is planned over the window's layer and run through carry_out, which
            // can also recomposite.
            carry_out(plan_layer_refresh(state_.layer_table, window.view().window_id, {}, true));
            break;
    }
}

ImageWindow* CTav0App::window_of_layer(int layer_id) const {
    // A layer's window is found by matching the view's window_id against the layer id, so the two
    // ids must be equal.
    for (ImageWindow* w : image_windows())
        if (w->view().window_id == layer_id) return w;
    return nullptr;
}

void CTav0App::carry_out(const RefreshPlan& plan) {
    LayerTable& table = state_.layer_table;
    // The composite is skipped when compositing is off, when the table is empty, or when the plan
    // has no composite rectangle.
    if (plan.composite && table.composite_on && table.count() > 0) {
        const Rect& c = *plan.composite;
        mark_dirty(table, c.x0, c.y0, c.x1, c.y1);
        WaitProgress wait(wait_setup(), 90);
        composite_rect(table, c.x0, c.y0, c.x1, c.y1, state_.composite_correction, wait.callback());
        table.composite_refreshed = false;  // the plan redraws the composite window itself
    }
    for (const WindowRedraw& r : plan.redraws) {
        // Every plan follows a change of the pixels it redraws.
        note_pixels_changed(r.window_id);
        if (ImageWindow* w = window_of_layer(r.window_id)) w->refresh(r.whole, r.rect);
    }
    redraw_after_composite();
    if (plan.thumbnails_stale && layer_panel_) layer_panel_->redraw();
}

void CTav0App::redraw_after_composite() {
    // The composite window is redrawn only when the layer table has a composite redraw waiting.
    if (const auto r = take_composite_redraw(state_.layer_table))
        if (ImageWindow* w = window_of_layer(r->window_id)) w->refresh(r->whole, r->rect);
}

void CTav0App::set_compositing(bool on) {
    {
        WaitProgress wait(wait_setup(), 90);
        set_composite_on(state_.layer_table, on ? 1 : 0, state_.composite_correction, wait.callback());
    }
    frame_->refresh_menus();  // COMPLETE follows compositing
    for (ImageWindow* w : image_windows()) {
        // After the switch, every window gets its title rebuilt and is redrawn in full.
        rebuild_titles(w->view(), state_);
        w->show_title();
        w->refresh(true);
    }
    if (layer_panel_) layer_panel_->redraw();
}

void CTav0App::layer_pixels_changed(ImageWindow& window, Rect rect) {
    // The window's own id is always noted. A composite window also notes the select layer, which
    // receives the strokes.
    note_pixels_changed(window.view().window_id);
    // Strokes in the composite window paint into the select layer.
    if (state_.layer_table.is_composite_window(window.view().window_id))
        note_pixels_changed(state_.layer_table.select_id);
    // The stroke plan is carried out like any other, so the composite and thumbnails follow the
    // stroke.
    carry_out(plan_stroke_refresh(state_.layer_table, window.view().window_id, rect));
}

void CTav0App::window_activated(ImageWindow& window) {
    // The alpha-save offer, the focus state and any refresh recorded on an earlier focus loss all
    // happen on activation.
    files_->offer_alpha_save(window);
    window.take_focus_state();
    carry_out_pending_refresh();
    if (layer_panel_) layer_panel_->redraw();
}

void CTav0App::window_focus_lost(ImageWindow& window) {
    const CLayer2* layer = window.layer();
    if (!layer) return;
    // Losing focus only records the refresh. carry_out_pending_refresh runs it the next time a
    // window is activated.
    record_refresh_on_focus_loss(pending_refresh_, state_.update_timing, state_.layer_table,
                                 state_.click_mode,
                                 {layer->layer_id, window.stroke().timer == ViewTimer::composite});
}

void CTav0App::carry_out_pending_refresh() {
    const auto done =
        tav::carry_out_pending_refresh(pending_refresh_, state_.layer_table, state_.composite_correction);
    // With nothing pending, nothing is redrawn and layers_changed is not emitted.
    if (!done) return;
    // Only the composited rectangle of the base layer's window is redrawn, not the whole window.
    // Each listed layer's window is redrawn in full.
    if (done->composited)
        if (ImageWindow* base = window_of_layer(state_.layer_table.base_layer_id()))
            base->refresh(false, *done->composited);
    for (const int id : done->layer_ids)
        if (ImageWindow* w = window_of_layer(id)) w->refresh(true);
    emit layers_changed();
}

void CTav0App::window_closing(ImageWindow& window) {
    LayerTable& table = state_.layer_table;
    // The link is cleared only when the layer still points at this very view, so a layer already
    // tied to another view keeps it.
    if (CLayer2* layer = table.layer_at(table.find_layer(window.view().window_id));
        layer && layer->window == &window.view()) {
        // The layer stays in the table with its pixels. Only its window pointer goes.
        layer->window = nullptr;
    }
    if (layer_panel_) layer_panel_->redraw();
}

}  // namespace tav::app
