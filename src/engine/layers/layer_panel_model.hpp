#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/brush_kinds.hpp"
#include "common/colour.hpp"
#include "common/data_files.hpp"
#include "common/point.hpp"
#include "common/rgba_buffer.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// What the layer panel shows and how its clicks map onto the layer table.

inline constexpr int thumb_side = 40;
inline constexpr int panel_row_height = 40;
inline constexpr int panel_rows = LayerTable::max_layers;

// A 40 x 40 sampling of `source` at (x * step_x, y * step_y); samples beyond it take `beyond`.
RgbaBuffer sample_thumbnail(const RgbaBuffer& source, int step_x, int step_y,
                            std::array<std::uint8_t, 4> beyond);

// The row's thumbnails: RGB beyond the layer is (0, 255, 0), alpha 0.
RgbaBuffer row_thumbnail(const LayerTable& table, const CLayer2& layer);

// The preview square: the composite (black beyond the canvas) while compositing with more than
// one layer, else the active layer (red beyond it). Nothing when there is no canvas or no layer
// to show; the panel then paints it grey.
std::optional<RgbaBuffer> preview_thumbnail(const LayerTable& table);

// The confirmation dialog's operand thumbnail: both axes step by thumb_step_y, (255, 0, 255)
// and alpha 0 beyond the layer.
RgbaBuffer operand_thumbnail(const LayerTable& table, const RgbaBuffer& pixels);

// The operand box of a layer about to be made by ADD or INS: canvas-sized, the drawing colour
// with alpha 0, sampled as operand_thumbnail.
RgbaBuffer new_layer_thumbnail(const LayerTable& table, Rgb colour);

// What a thumbnail shows, opaque: its colour, or its alpha as grey.
RgbaBuffer thumbnail_face(const RgbaBuffer& thumbnail, bool alpha);

// The swatch of paper texture `index`: every fourth texel of the 128 x 128 pattern as opaque grey.
inline constexpr int paper_swatch_side = 32;
RgbaBuffer paper_swatch(const DataTables& data, int index);

// Where a point of the panel's drawing area lies.
struct PanelHit {
    enum class Kind {
        none,
        rgb_thumbnail,    // x < 40 of a row
        alpha_thumbnail,  // 40 <= x < 80
        mask_digit,       // 90 < x < 110, lower half
        composite_digit,  // 110 < x < 130, lower half
        select_marker,    // 80 < x < 140, upper half
        parameters,       // x > 140 of a row
        texture,          // one of the six paper swatches
        preview,          // the preview square
    };
    Kind kind = Kind::none;
    int row = -1;    // 0..7 for row hits
    int index = -1;  // paper texture 0..5
};
PanelHit hit_left_button(int x, int y);

// The right button steps the two digits backwards in either half of a row; other right clicks
// only matter on the paper swatches.
PanelHit hit_right_button(int x, int y);

// The preview square and the six paper swatches.
inline constexpr int preview_x = 0, preview_y = 350;
inline constexpr int texture_x0 = 141, texture_y0 = 351, texture_x1 = 241, texture_y1 = 417;
inline constexpr int texture_cell = 34;
inline constexpr int state_bar_y = 322;
bool in_preview(int x, int y);

// The point of the active window that a press at panel point (x, y) on the preview square centres
// it on. The preview shows the composite, in canvas coordinates, while compositing with more than
// one layer (the window's picture starts at `window_origin` there); else the window's own layer.
Point preview_point_in_window(const LayerTable& table, int x, int y, Point window_origin);

// One step of mask_mode (0..2) or composite_mode (0..4), wrapping round.
int step_mode(int value, int count, bool forward);

// Steps the layer's mask_mode or composite_mode. Returns the layer's id, or -1 when the row has no layer.
int step_row_mode(LayerTable& table, int row, bool composite_digit, bool forward);

// The texts of a row.
struct RowTexts {
    std::string window_marker;  // "*" active window, "-" has a window, two blanks otherwise
    std::string select_marker;  // "<元", "<- ", "<描" on the select row, four blanks elsewhere
    std::string name;           // file_name followed by 29 blanks
    std::string mask_digit;
    std::string composite_digit;
    std::string geometry;  // "x,y w,h" followed by blanks
};
RowTexts row_texts(const LayerTable& table, const CLayer2& layer, BrushKind kind);

enum class MarkerColour { ordinary, copy_source, eyedropper_eraser, drawing };
MarkerColour marker_colour(const LayerTable& table, const CLayer2& layer, BrushKind kind);
Rgb marker_rgb(MarkerColour colour);

// The two state bars: grey with compositing off; green for an enabled channel, (128, 64, 64)
// for a disabled one.
Rgb state_bar_rgb(const LayerTable& table, bool alpha_bar);

// The pending operation codes of the confirmation dialog.
enum class LayerOperation { none = 0, copy = 1, insert = 2, add = 3, exchange = 4, move = 5, remove = 6 };

// False when the operation is refused (silently) in the table's present state.
bool layer_operation_allowed(const LayerTable& table, LayerOperation op);

// The message the confirmation dialog shows for an operation.
const char* layer_operation_message(LayerOperation op);

// The write enables: flips one of them while compositing; the other is turned on when both
// would be off. Returns false (nothing changed) with compositing off.
bool toggle_write_enable(LayerTable& table, bool alpha);

// The coordinate texts of the panel: "x:" + x or " y:" + y; values beyond +-100000 are not shown.
std::optional<std::string> coordinate_text(const char* prefix, int value);

}  // namespace tav
