/*
 * Turns the layer table into what the layer panel draws, and maps panel clicks back onto the
 * table. Thumbnails are point samples of a layer, the composite or the drawing colour, taken every
 * thumb_step_x / thumb_step_y source pixels, with a fixed colour marking samples past the source;
 * thumbnail_face makes the shown picture opaque. Hit testing turns panel coordinates into a
 * PanelHit kind plus a row or swatch index. The stepping, marker, text and enable functions then
 * read or change the table for that row. Panel rows are 0-based while table positions are 1-based,
 * so row r addresses position r + 1.
 */
#include "layers/layer_panel_model.hpp"

#include <cstring>

#include "common/brush_kinds.hpp"

namespace tav {

RgbaBuffer sample_thumbnail(const RgbaBuffer& source, int step_x, int step_y,
                            std::array<std::uint8_t, 4> beyond) {
    RgbaBuffer out(thumb_side, thumb_side);
    for (int y = 0; y < thumb_side; ++y)
        for (int x = 0; x < thumb_side; ++x) {
            // Nearest sampling: thumbnail pixel (x, y) reads source pixel (x * step_x, y *
            // step_y). For example, step 10 on a 250-wide source gives columns 0..24 inside, while
            // columns 25..39 take `beyond`; negative steps give negative coordinates, which also
            // take `beyond`.
            const long sx = static_cast<long>(x) * step_x, sy = static_cast<long>(y) * step_y;
            // If the byte buffer is shorter than width * height * 4, every sample takes `beyond`,
            // so at() is never reached for it.
            const bool inside =
                sx >= 0 && sy >= 0 && sx < source.width && sy < source.height &&
                source.bytes.size() >= static_cast<std::size_t>(source.width) * source.height * 4;
            std::memcpy(out.at(x, y),
                        inside ? source.at(static_cast<int>(sx), static_cast<int>(sy)) : beyond.data(), 4);
        }
    return out;
}

RgbaBuffer row_thumbnail(const LayerTable& table, const CLayer2& layer) {
    return sample_thumbnail(layer.pixels, table.thumb_step_x, table.thumb_step_y, {0, 255, 0, 0});
}

std::optional<RgbaBuffer> preview_thumbnail(const LayerTable& table) {
    if (!table.canvas_ready) return std::nullopt;
    // A single layer is shown from its own pixels, which also covers the case with compositing
    // off.
    if (table.composite_on && table.count() > 1)
        return sample_thumbnail(table.composite, table.thumb_step_x, table.thumb_step_y, {0, 0, 0, 0});
    // An unknown active id gives position 0, and the null check below then leaves the preview
    // empty.
    const CLayer2* active = table.layer_at(table.find_layer(table.active_id));
    if (!active) return std::nullopt;
    return sample_thumbnail(active->pixels, table.thumb_step_x, table.thumb_step_y, {255, 0, 0, 0});
}

RgbaBuffer operand_thumbnail(const LayerTable& table, const RgbaBuffer& pixels) {
    return sample_thumbnail(pixels, table.thumb_step_y, table.thumb_step_y, {255, 0, 255, 0});
}

RgbaBuffer new_layer_thumbnail(const LayerTable& table, Rgb colour) {
    RgbaBuffer out(thumb_side, thumb_side);
    // Uses thumb_step_y on both axes, as operand_thumbnail does. It tests the canvas size because
    // there is no buffer yet: step 8 on a 200 x 100 canvas gives columns 0..24 and rows 0..12
    // inside.
    const int step = table.thumb_step_y;
    for (int y = 0; y < thumb_side; ++y)
        for (int x = 0; x < thumb_side; ++x) {
            const bool inside = static_cast<long>(x) * step < table.canvas_width &&
                                static_cast<long>(y) * step < table.canvas_height;
            std::uint8_t* p = out.at(x, y);
            p[0] = static_cast<std::uint8_t>(inside ? colour.red : 255);
            p[1] = static_cast<std::uint8_t>(inside ? colour.green : 0);
            p[2] = static_cast<std::uint8_t>(inside ? colour.blue : 255);
            p[3] = 0;
        }
    return out;
}

bool in_preview(int x, int y) {
    // A half-open 40 x 40 square with its corner at (preview_x, preview_y).
    return x >= preview_x && x < preview_x + thumb_side && y >= preview_y && y < preview_y + thumb_side;
}

Point preview_point_in_window(const LayerTable& table, int x, int y, Point window_origin) {
    // The same product sample_thumbnail uses, so the point is the source pixel under the press.
    // For example, a press at (10, 360) with steps 5 gives (50, 50), or (30, 50) once a window
    // origin of (20, 0) is subtracted while compositing.
    Point p{(x - preview_x) * table.thumb_step_x, (y - preview_y) * table.thumb_step_y};
    if (table.composite_on && table.count() > 1) {
        // The composite is in canvas coordinates, while a single layer's pixels are already the
        // window's own.
        p.x -= window_origin.x;
        p.y -= window_origin.y;
    }
    return p;
}

namespace {

std::optional<int> texture_at(int x, int y) {
    // Bounds are inclusive. The clamps keep the column at 0..2 and the row at 0..1, so the index
    // runs 0..5 across and then down; for example, (200, 390) gives column 59 / 34 = 1 and row 39
    // / 34 = 1, so index 4.
    if (x < texture_x0 || x > texture_x1 || y < texture_y0 || y > texture_y1) return std::nullopt;
    const int column = std::min((x - texture_x0) / texture_cell, 2);
    const int row = std::min((y - texture_y0) / texture_cell, 1);
    return column + row * 3;
}

int row_of(int y) {
    // y values outside the panel_rows rows, each 40 pixels high, give -1.
    return y >= 0 && y < panel_rows * panel_row_height ? y / panel_row_height : -1;
}

}  // namespace

RgbaBuffer thumbnail_face(const RgbaBuffer& thumbnail, bool alpha) {
    RgbaBuffer out(thumbnail.width, thumbnail.height);
    // out has the thumbnail's size, so each byte offset addresses the same pixel in both buffers.
    for (std::size_t i = 0; i < out.bytes.size(); i += 4) {
        const std::uint8_t* p = thumbnail.bytes.data() + i;
        std::uint8_t* o = out.bytes.data() + i;
        if (alpha) {
            o[0] = o[1] = o[2] = p[3];
        } else {
            o[0] = p[0], o[1] = p[1], o[2] = p[2];
        }
        o[3] = 255;
    }
    return out;
}

RgbaBuffer paper_swatch(const DataTables& data, int index) {
    // One byte per texel, row-major. With a 128-texel side and a 32-pixel swatch the step is 4, so
    // swatch pixel (3, 2) reads texel offset 2 * 4 * 128 + 12 = 1036.
    constexpr int step = DataTables::texture_side / paper_swatch_side;
    const std::uint8_t* texels = data.texture(index);
    RgbaBuffer out(paper_swatch_side, paper_swatch_side);
    for (int y = 0; y < paper_swatch_side; ++y)
        for (int x = 0; x < paper_swatch_side; ++x) {
            std::uint8_t* o = out.at(x, y);
            o[0] = o[1] = o[2] = texels[y * step * DataTables::texture_side + x * step];
            o[3] = 255;
        }
    return out;
}

PanelHit hit_left_button(int x, int y) {
    // The swatches and the preview lie below the eight rows, so they are tested before any row.
    if (const auto t = texture_at(x, y)) return {PanelHit::Kind::texture, -1, *t};
    if (in_preview(x, y)) return {PanelHit::Kind::preview};
    const int row = row_of(y);
    if (row < 0 || x < 0) return {};
    // y % 40 >= 20 marks the row's lower half.
    const bool lower = y % panel_row_height >= 20;
    if (x < 40) return {PanelHit::Kind::rgb_thumbnail, row};
    if (x < 80) return {PanelHit::Kind::alpha_thumbnail, row};
    // x == 80 and x == 140 fall in no band and give none. In the lower half, x up to 90, x == 110
    // and x from 130 upward give none too.
    if (x > 80 && x < 140) {
        if (!lower) return {PanelHit::Kind::select_marker, row};
        if (x > 90 && x < 110) return {PanelHit::Kind::mask_digit, row};
        if (x > 110 && x < 130) return {PanelHit::Kind::composite_digit, row};
        return {};
    }
    if (x > 140) return {PanelHit::Kind::parameters, row};
    return {};
}

PanelHit hit_right_button(int x, int y) {
    if (const auto t = texture_at(x, y)) return {PanelHit::Kind::texture, -1, *t};
    const int row = row_of(y);
    // Unlike the left button, both halves of a row reach the digits. A negative x needs no
    // separate test, because both digit bands exclude it.
    if (row < 0) return {};
    if (x > 90 && x < 110) return {PanelHit::Kind::mask_digit, row};
    if (x > 110 && x < 130) return {PanelHit::Kind::composite_digit, row};
    return {};
}

int step_mode(int value, int count, bool forward) {
    // Normalises first, so stored numbers outside the named modes still land in 0..count-1. For
    // example, value 7 with count 5 stepping backwards gives 2 and then 1; value -1 stepping
    // forwards gives 4 and then 0. count must be positive.
    const int v = ((value % count) + count) % count;
    return forward ? (v + 1) % count : (v + count - 1) % count;
}

int step_row_mode(LayerTable& table, int row, bool composite_digit, bool forward) {
    // Row r is table position r + 1. The returned id lets the caller refresh that layer.
    CLayer2* layer = table.layer_at(row + 1);
    if (!layer || row + 1 > table.count()) return -1;
    if (composite_digit)
        layer->composite_mode = step_mode(layer->composite_mode, composite_mode_count, forward);
    else
        layer->mask_mode = step_mode(layer->mask_mode, mask_mode_count, forward);
    return layer->layer_id;
}

MarkerColour marker_colour(const LayerTable& table, const CLayer2& layer, BrushKind kind) {
    // Only the select layer gets a coloured marker, and the brush kind picks which one. Copy kinds
    // are tested before the eyedropper and the eraser.
    if (layer.layer_id != table.select_id) return MarkerColour::ordinary;
    if (is_copy_kind(kind)) return MarkerColour::copy_source;
    if (kind == BrushKind::eyedropper || kind == BrushKind::eraser) return MarkerColour::eyedropper_eraser;
    return MarkerColour::drawing;
}

Rgb marker_rgb(MarkerColour colour) {
    switch (colour) {
        case MarkerColour::ordinary:
            return {192, 192, 192};
        case MarkerColour::copy_source:
            return {0, 255, 255};
        case MarkerColour::eyedropper_eraser:
            return {128, 0, 0};
        case MarkerColour::drawing:
            return {0, 255, 0};
    }
    // Reached only for values outside the four enumerators.
    return {192, 192, 192};
}

RowTexts row_texts(const LayerTable& table, const CLayer2& layer, BrushKind kind) {
    RowTexts t;
    // "*" only for the active layer when it has a window.
    t.window_marker = layer.has_window() ? (layer.layer_id == table.active_id ? "*" : "-") : "  ";
    switch (marker_colour(table, layer, kind)) {
        case MarkerColour::ordinary:
            t.select_marker = "    ";
            break;
        case MarkerColour::copy_source:
            t.select_marker = "<元";
            break;
        case MarkerColour::eyedropper_eraser:
            t.select_marker = "<- ";
            break;
        case MarkerColour::drawing:
            t.select_marker = "<描";
            break;
    }
    t.name = layer.file_name + std::string(29, ' ');
    // The digits are the stored numbers, so a value outside the enums is shown as it is.
    t.mask_digit = std::to_string(layer.mask_mode);
    t.composite_digit = std::to_string(layer.composite_mode);
    t.geometry = std::to_string(layer.origin_x) + "," + std::to_string(layer.origin_y) + " " +
                 std::to_string(layer.pixels.width) + "," + std::to_string(layer.pixels.height) +
                 std::string(12, ' ');
    return t;
}

Rgb state_bar_rgb(const LayerTable& table, bool alpha_bar) {
    if (!table.composite_on) return {128, 128, 128};
    // Any nonzero enable counts as on.
    const int on = alpha_bar ? table.alpha_paint : table.rgb_paint;
    return on ? Rgb{0, 255, 0} : Rgb{128, 64, 64};
}

bool layer_operation_allowed(const LayerTable& table, LayerOperation op) {
    const int count = table.count();
    const int select = table.find_layer(table.select_id);
    const bool same_pair = table.select_id == table.active_id;
    switch (op) {
        case LayerOperation::none:
            return false;
        case LayerOperation::remove:
            // Only a layer is needed here; delete_select_layer applies its own window checks
            // later.
            return count > 0;
        // New layers take the canvas size, so there must have been a canvas.
        case LayerOperation::insert:
            // select > 1 matches insert_layer, which refuses at the base layer or with an unknown
            // select id.
            return count > 0 && !table.full() && select > 1;
        case LayerOperation::add:
            return !table.full() && table.canvas_width > 0 && table.canvas_height > 0;
        case LayerOperation::copy:
        case LayerOperation::move:
        case LayerOperation::exchange:
            // Both operands must be layers; a window without one has nothing to exchange.
            return count >= 2 && !same_pair && select > 0 && table.find_layer(table.active_id) > 0;
    }
    return false;
}

const char* layer_operation_message(LayerOperation op) {
    switch (op) {
        case LayerOperation::remove:
            return "セレクトしたレイヤーを削除します。";
        case LayerOperation::insert:
            return "セレクト画面の手前に、\n新規レイヤーを作ります。";
        case LayerOperation::copy:
            return "レイヤーをコピーします。\nセレクト画面をアクティブ画面にコピー\n（ 左から右 ）";
        case LayerOperation::move:
            return "セレクト画面の手前に、\nアクティブ画面を移動。";
        case LayerOperation::add:
            return "新規レイヤー作成。";
        case LayerOperation::exchange:
            return "レイヤーを入れ替えます。\nセレクト画面とアクティブ画面を入れ替え。";
        case LayerOperation::none:
            break;
    }
    // Reached for none and for values outside the enumerators.
    return "";
}

bool toggle_write_enable(LayerTable& table, bool alpha) {
    if (!table.composite_on) return false;
    int& flipped = alpha ? table.alpha_paint : table.rgb_paint;
    int& other = alpha ? table.rgb_paint : table.alpha_paint;
    flipped = flipped ? 0 : 1;
    // At least one channel stays enabled. For example, with rgb 1 and alpha 0, toggling rgb gives
    // rgb 0 and alpha 1.
    if (!flipped && !other) other = 1;
    return true;
}

std::optional<std::string> coordinate_text(const char* prefix, int value) {
    // Both limits are included in the shown range.
    if (value < -100000 || value > 100000) return std::nullopt;
    return prefix + std::to_string(value);
}

}  // namespace tav
