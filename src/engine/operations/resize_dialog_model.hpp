#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "common/rect.hpp"
#include "operations/layer_resize.hpp"

namespace tav {

// What the resize dialog is opened for.
enum class ResizePurpose {
    resize_layer,  // RESIZE: the active window's layer gets a new size
    new_window,    // WIN>>NEW WIN+LAYER: the range of the select layer becomes a new window
};

// The resize dialog's state; the dialog only shows it and passes the user's edits in.
struct ResizeDialogModel {
    ResizePurpose purpose = ResizePurpose::resize_layer;
    Rect range;  // canvas points
    int width = 0, height = 0;
    int origin_x = 0, origin_y = 0;
    bool proportional = false;
    bool resize_on = false;
    ResizeOrientation orientation = ResizeOrientation::scale_only;
    bool mosaic = false;
};

// The dialog as it opens: the sizes and origin from the range; "比例" and "新規サイズにリサイズ"
// are on for a resize and off for a new window.
ResizeDialogModel open_resize_dialog(ResizePurpose purpose, Rect range);

// The explanation at the top of the dialog.
std::string_view resize_intro_text(ResizePurpose purpose);

// The range readout: "pixel-x:%d pixel-y:%d position-x:%d position-y:%d".
std::string resize_range_text(const ResizeDialogModel& model);

// A size typed into the width or height edit. With "比例" the other side follows:
// typed * (other range side / this range side) in single precision, truncated, within 1..10000.
void type_resize_width(ResizeDialogModel& model, int typed);
void type_resize_height(ResizeDialogModel& model, int typed);

// Choosing an orientation also switches "新規サイズにリサイズ" on.
void choose_resize_orientation(ResizeDialogModel& model, ResizeOrientation orientation);

// The number in an edit's text; nothing for text that is not a whole number within int.
std::optional<int> resize_edit_number(std::string_view text);

// "OK": the answers, or nothing while a size lies outside 1..10000 (the dialog stays open).
std::optional<ResizeChoice> accept_resize_dialog(const ResizeDialogModel& model);

}  // namespace tav
