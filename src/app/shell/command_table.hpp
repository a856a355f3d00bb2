/*
 * Declares the numeric id of each menu and toolbar command, the menu each one belongs to, and the
 * table the main frame builds its actions from. CMainFrame makes one QAction per table row and
 * names it cmd<id>. It then uses the menu, in_menu128 and separator_before fields to place and
 * show that action. command_shortcuts supplies each action's keys and menu_title gives the menu
 * bar text.
 */
#pragma once
#include <QKeySequence>
#include <QList>
#include <QString>
#include <span>

namespace tav::app {

// The menu and toolbar command ids; an action's objectName is "cmd" followed by its id.
namespace cmd {
inline constexpr int file_new = 57600;
inline constexpr int file_open = 57601;
inline constexpr int file_close = 57602;
inline constexpr int file_save = 57603;
inline constexpr int file_save_as = 57604;
inline constexpr int save_rgb_alpha_raw = 32780;
inline constexpr int save_alpha = 32785;
inline constexpr int save_layer_list = 32794;
inline constexpr int save_layer_setup = 32840;
inline constexpr int export_view = 32841;
inline constexpr int load_rgb_alpha_raw = 32781;
inline constexpr int load_alpha = 32786;
inline constexpr int load_layer_list = 32793;
inline constexpr int file_print = 57607;
inline constexpr int print_preview = 57609;
inline constexpr int print_setup = 57606;
// Later recent-file entries are named cmd<this + i> for entry index i, so the ids that follow this
// one serve as the names of those entries.
inline constexpr int recent_file_first = 57616;
inline constexpr int app_exit = 57665;
inline constexpr int edit_undo = 57643;
inline constexpr int edit_cut = 57635;
inline constexpr int edit_copy = 57634;
inline constexpr int edit_paste_new = 57637;
inline constexpr int update_timing = 32806;
inline constexpr int reset_palette = 32812;
// The main frame turns these two commands into checkable toggles that show and hide the toolbar
// and the status bar.
inline constexpr int view_toolbar = 59392;
inline constexpr int view_status_bar = 59393;
inline constexpr int zoom_in = 32807;
inline constexpr int zoom_out = 32808;
// The toolbar's zoom buttons use these ids, which are separate from the menu's zoom_in and
// zoom_out.
inline constexpr int toolbar_zoom_in = 32809;
inline constexpr int toolbar_zoom_out = 32810;
inline constexpr int flip_left_right = 32796;
inline constexpr int flip_up_down = 32797;
inline constexpr int rotate_right_90 = 32803;
inline constexpr int rotate_left_90 = 32804;
inline constexpr int rotate_180 = 32805;
inline constexpr int resize = 32811;
inline constexpr int undo_resize = 32813;
inline constexpr int glimwork = 32816;
inline constexpr int tone = 32819;
inline constexpr int colour_correction = 32799;
inline constexpr int prism = 32798;
inline constexpr int paint_fill = 32814;
inline constexpr int binarise = 32820;
inline constexpr int lasso_paint = 32824;
inline constexpr int lasso_copy = 32822;
inline constexpr int pattern_cut = 32787;
inline constexpr int scroll = 32818;
inline constexpr int crop_magnify_32 = 32789;
inline constexpr int crop_magnify_64 = 32790;
inline constexpr int crop_magnify_128 = 32792;
inline constexpr int fix = 32771;
inline constexpr int undo = 32772;
inline constexpr int change = 32773;
inline constexpr int complete = 32782;
inline constexpr int window_to_new_window_layer = 32783;
inline constexpr int window_to_layer = 32776;
inline constexpr int layer_to_window = 32775;
inline constexpr int layer_clear = 32795;
inline constexpr int repeat_copy = 32784;
inline constexpr int alpha_reset = 32801;
inline constexpr int alpha_invert = 32800;
inline constexpr int rgb_to_alpha = 32778;
inline constexpr int alpha_to_rgb = 32779;
inline constexpr int window_new = 32774;
inline constexpr int window_cascade = 57650;
inline constexpr int window_tile = 57651;
inline constexpr int window_arrange_icons = 57649;
inline constexpr int window_stack_in_layer_order = 32815;
inline constexpr int app_about = 57664;
inline constexpr int help_system_notes = 32802;
inline constexpr int help_history = 32791;
inline constexpr int help_about_program = 32788;
inline constexpr int next_pane = 57680;
inline constexpr int previous_pane = 57681;
}  // namespace cmd

// toolbar_only is never built into a menu, so its commands can appear only on the toolbar.
enum class MenuName { file, edit, view, image, layer, window, help, toolbar_only };

// One menu command: its id, menu text, where it sits and its keys.
struct CommandInfo {
    int id;
    // The text may hold a tab followed by the shortcut text; the main frame keeps only the part
    // before the tab.
    const char* text;
    MenuName menu;
    // With no active image window, a command is shown only if this is set; a command that needs a
    // window still stays disabled then.
    bool in_menu128;  // also offered while no image window exists
    // A separator goes before the command, unless the command would be the first item in its menu.
    bool separator_before = false;
};

// Menus list their commands in the order of the rows here.
std::span<const CommandInfo> command_table();
const CommandInfo* find_command(int id);
// The keyboard accelerators of a command (several ids have two).
QList<QKeySequence> command_shortcuts(int id);
QString menu_title(MenuName menu);

}  // namespace tav::app
