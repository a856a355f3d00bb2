#pragma once
#include <QDialog>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "image/image_window.hpp"
#include "image/window_setup.hpp"
#include "image/work_buffer.hpp"
#include "layers/layer_list_load.hpp"
#include "layers/layer_panel_model.hpp"
#include "layers/refresh_plan.hpp"
#include "layers/update_timing.hpp"
#include "shell/app_state.hpp"
#include "shell/ini_document.hpp"
#include "shell/wait_dialog.hpp"

namespace tav::app {

class CMainFrame;
class CDraftDlg1;
class CToneDlg2;
class CCoreDlg1;
class CFilterDlg1;
class CLayerDlg1;
class CMaskDlg1;
class CRamDlg1;
class CToolDlg1;
class CPaintDlg1;
class Autosave;
class FileCommands;
class ImageWindow;
struct ImageSizeAnswer;

// The application: start-up, the commands that need no image window, and shutdown.
class CTav0App : public QObject, public ImageWindowHost {
    Q_OBJECT
public:
    CTav0App();
    ~CTav0App() override;

    // Qt's own dialogs (file, colour, print, message boxes) in Japanese, from Qt's translations.
    // Returns false when the translation is not installed.
    static bool load_qt_translation();

    // The start-up sequence. Returns false only when the main frame cannot be made.
    bool init_instance(const QString& command_line);

    AppState& state() { return state_; }
    CMainFrame* main_frame() const { return frame_.get(); }
    CToolDlg1* tool_panel() const { return tool_panel_; }
    const QString& profile_file() const { return profile_path_; }
    // Open, save, clipboard and raw file commands.
    FileCommands& files() { return *files_; }

    // "新規作成": asks for the size and makes a window. Returns the window or nullptr.
    ImageWindow* new_image();
    // Makes and shows an image window for the request; shows the program's message on failure.
    ImageWindow* create_image_window(const NewWindowRequest& request);
    // The window of one entry of a layer list being loaded; a failure is skipped silently.
    ImageWindow* create_listed_window(const LayerListEntry& entry, const std::string& path);

    // ---- layer list files (layers/layer_list_commands.cpp) ----
    // Loads a list; "replace" clears the layers first without a question. The number of layers
    // made, or -1 when the list cannot be read (then nothing changed).
    int load_layer_list(const QString& path, LayerListMode mode);
    // Writes the list of the current layers; tells the user and returns false when it cannot.
    bool save_layer_list(const QString& path);
    // "LLT＋画像一括セーブ": the list and, beside it, every layer's picture that is not there
    // yet as a PNG, all or nothing.
    bool save_layer_setup(const QString& path);
    // "合成画像を書き出し": the window's picture, opaque, as PNG or JPG.
    bool export_view(ImageWindow& window, const QString& path);
    void reset_palette_command();
    // The data folder changed: every table is read again and the previews follow.
    void reload_data_files();
    // Writes the settings back and removes the recovery folder; runs when the user agreed to end
    // the program.
    void shutdown();
    // The session's autosave for crash recovery.
    Autosave& autosave() { return *autosave_; }

    // The image window showing the layer with this id, if one is open.
    ImageWindow* window_of_layer(int layer_id) const;
    // Composites `canvas` (when compositing is on) and redraws the windows that show it.
    // Composites, redraws the windows and the thumbnails as the engine planned it.
    void carry_out(const RefreshPlan& plan);
    // The composite window's whole redraw after a composite run that named no rectangle.
    void redraw_after_composite();
    // Switches compositing on or off and redraws every window.
    void set_compositing(bool on);

    void layer_pixels_changed(ImageWindow& window, Rect rect) override;
    void window_activated(ImageWindow& window) override;
    void window_closing(ImageWindow& window) override;
    void brush_changed(const StrokeOutput& output) override;
    void window_focus_lost(ImageWindow& window) override;
    void pointer_moved(ImageWindow& window) override;
    void drafter_mouse(ImageWindow& window, DraftMouse event, Point image) override;

    // ---- the layer panel and the layer commands (layers/layer_commands.cpp) ----
    CLayerDlg1* layer_panel() const { return layer_panel_; }
    // Every open image window, in the order of the window list.
    QList<ImageWindow*> image_windows() const;
    // Brings the layer's window to the top with the focus; channel 1 or 2 sets its display,
    // 0 keeps it. The window is rendered again from the layer either way.
    void show_layer_window(int layer_id, int channel);
    // A layer's mask or composite mode changed: composite its rectangle and redraw.
    void layer_options_changed(int layer_id);
    // Carries out a confirmed DEL, INS, COPY, MOVE, ADD or CHNG.
    void perform_layer_operation(LayerOperation op);
    // After the table's order, base or membership changed: every window and the panel follow.
    void layers_restructured();

    // ---- the filter, mask and random panels (shell/side_panels.cpp) ----
    // Each is made the first time its main panel button shows it; null until then.
    CFilterDlg1* filter_panel() const { return filter_panel_; }
    CMaskDlg1* mask_panel() const { return mask_panel_; }
    CRamDlg1* random_panel() const { return random_panel_; }
    // "実行" (test false) or "TES" (test true) of the filter panel on the target window.
    void run_filter(bool test);

    // The drafter: its panel, running its operation ("TEST" when `test`), the range set to a
    // new picture's rectangle.
    CDraftDlg1* drafter_panel() const { return drafter_panel_; }
    void run_drafter(bool test);
    // Glimwork (dialog 201) on the window's layer.
    void run_glimwork(ImageWindow& window);
    // The tone conversion dialog (208) for the window.
    void run_tone_dialog(ImageWindow& window);
    // The tone paint panel (211), made at its first showing.
    void show_tone_paint_panel();
    // A paper swatch of the layer panel was chosen: the tone paint panel shows and, unless the
    // windows show tones, the texture acts on every brush kind.
    void paper_swatch_chosen();
    // The current colour changed elsewhere (the eyedropper): an open tone paint panel follows it.
    void tone_panel_follows_colour();
    // The curve dialog (179) from menu 32799, prism (177) and binarise on the window's layer.
    void run_curve_dialog(ImageWindow& window);
    void run_prism(ImageWindow& window);
    void run_binarise(ImageWindow& window);
    // The correction panel (183), made the first time the main panel's "C" shows it.
    CCoreDlg1* correction_panel() const { return correction_panel_; }
    // Composites the whole canvas again and redraws every window (new correction tables).
    void refresh_whole_canvas();
    // How long a piece of work runs before the wait dialog (136 or 153) comes up.
    void set_wait_after_ms(int ms) { wait_after_ms_ = ms; }
    int wait_after_ms() const { return wait_after_ms_; }
    // The wait dialogs of long work, over `parent` (the main frame when null).
    WaitSetup wait_setup(QWidget* parent = nullptr);
    // Pictures and layers keep their last frame while long work lets redraws through.
    bool display_held() const override { return display_hold_.held(); }
    void reset_drafter_range(int width, int height);

    // ---- paint fill and lasso (operations/fill_commands.cpp, operations/lasso_tool.cpp) ----
    void paint_click(ImageWindow& window, Point image) override;
    bool lasso_mouse(ImageWindow& window, DraftMouse event, Point image) override;
    // The paint panel (180), made at its first showing; null until then.
    CPaintDlg1* paint_panel() const { return paint_panel_; }
    // Ends a lasso in progress; a copy that was moved is put down first.
    void end_lasso();

signals:
    // A layer's name, options or pixels changed outside the layer panel: its rows are redrawn.
    void layers_changed();

private:
    void bind_commands();
    void bind_work_buffer_commands();
    void bind_layer_commands();
    // "印刷", "印刷ﾌﾟﾚﾋﾞｭｰ" and "ﾌﾟﾘﾝﾀの設定" (print/print_commands.cpp).
    void bind_print_commands();
    // The refresh a window owed when it lost the focus before its composite timer fired.
    void carry_out_pending_refresh();
    void run_fix_command(ImageWindow& window, int command);
    void run_alpha_transfer(ImageWindow& window, bool rgb_to_alpha);
    void after_work_buffer(ImageWindow& window, const WorkBufferResult& result);
    void decide_folders();
    // True when the command line ended start-up (a layer list), so no start dialog follows.
    bool handle_command_line(const QString& command_line);
    void bind_layer_list_commands();
    void bind_fill_commands();
    void create_paint_panel();
    void show_paint_panel(bool show);
    void fill_window_command(ImageWindow& window);
    // After a fill: the changed layer's windows, the composite and the thumbnails follow.
    void after_fill(CLayer2& target, Rect canvas_dirty);
    void start_lasso_command(ImageWindow& window, LassoKind kind);
    // The lasso commands are offered only where a lasso can be drawn.
    void update_lasso_commands();
    ImageWindow* lasso_window() const;
    void show_lasso_outline(ImageWindow& window, const std::vector<OutlinePixel>& pixels);
    void finish_lasso_paint(ImageWindow& window);
    // `render_progress` follows the first rendering of the window from its layer.
    ImageWindow* make_image_window(const std::function<WindowResult(CBitmapView&)>& set_up, bool tell_failure,
                                   const WorkProgress& render_progress = {});
    // ---- crash recovery (shell/recovery_commands.cpp) ----
    void start_autosave();
    // Offers the session a program left behind when it ended without its exit.
    void offer_recovery();
    // Brings back every window and layer of a recovery folder. False when its list cannot be read.
    bool restore_session(const std::string& folder);
    void set_autosave_minutes_command();
    // Pixels of this window's layer (or picture) changed: the next autosave copies them.
    void note_pixels_changed(int window_id);
    void run_start_dialog();
    void create_panels();
    // ---- side panels (shell/side_panels.cpp) ----
    void create_side_panels();
    void show_side_panel(int button_id, bool show);
    QDialog* make_side_panel(int button_id);
    void place_side_panel(int button_id, QDialog& panel);
    void make_filter_panel();
    void make_mask_panel();
    void make_random_panel();
    // Every panel's switch boxes shown again after one of them changed a switch.
    void sync_switch_boxes();
    void create_drafter_panel();
    void show_drafter_panel(bool show);
    void create_correction_panel();
    void show_correction_panel(bool show);
    void drafter_shown_again();
    void drafter_origin_change();
    void drafter_whole_picture();
    // The window the filter runs on: the select layer's in composite mode, else the active one.
    ImageWindow* filter_target_window() const;
    // Brush changes the side panels follow: bar 6 redraws the filter panel's test.
    void side_panels_follow_brush();
    // ---- layer panel (layers/layer_commands.cpp) ----
    void create_layer_panel();
    void bind_layer_panel_commands();
    void win_to_layer(ImageWindow& window);
    void layer_to_win();
    void clear_all_layers();
    void complete_command();
    void stack_windows_in_layer_order();
    void copy_select_to_active();
    // The drafter's range in canvas coordinates: the whole first picture until a drafter moves it.
    Rect drafter_range() const;
    // Runs the image size dialog and keeps what outlives it. Accepted: the answer; else nothing.
    bool ask_image_size(ImageSizeAnswer& answer);

    AppState state_;
    IniDocument profile_;
    QString profile_path_;
    std::unique_ptr<FileCommands> files_;  // outlives the frame, whose windows it serves
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<Autosave> autosave_;
    CToolDlg1* tool_panel_ = nullptr;        // owned by the frame
    CLayerDlg1* layer_panel_ = nullptr;      // owned by the frame
    CFilterDlg1* filter_panel_ = nullptr;    // owned by the frame
    CDraftDlg1* drafter_panel_ = nullptr;    // owned by the frame
    CToneDlg2* tone_paint_panel_ = nullptr;  // owned by the frame
    CCoreDlg1* correction_panel_ = nullptr;  // owned by the frame
    CMaskDlg1* mask_panel_ = nullptr;        // owned by the frame
    CRamDlg1* random_panel_ = nullptr;       // owned by the frame
    CPaintDlg1* paint_panel_ = nullptr;      // owned by the frame
    int lasso_window_id_ = 0;                // the window a lasso is drawn in
    bool lasso_button_down_ = false;
    bool lasso_dragging_ = false;
    ImageSize dialog_size_{640, 480};
    bool shut_down_ = false;
    int wait_after_ms_ = 500;
    DisplayHold display_hold_;
    bool correction_file_kept_ = false;  // correct1.raw was read, or is missing: shutdown writes it
    PendingRefresh pending_refresh_;
};

}  // namespace tav::app
