#pragma once
#include "image/bitmap_view.hpp"
#include "image/transfer_options.hpp"
#include "layers/layer.hpp"
#include "layers/layer_table.hpp"

namespace tav {

// What the caller redraws after a work-buffer command.
enum class WorkBufferRefresh {
    none,     // nothing visible changed
    picture,  // the window picture changed directly (window without a layer): repaint
    layer,    // the layer data changed: render the whole window, composite composite_rect, repaint
};

struct WorkBufferResult {
    WorkBufferRefresh refresh = WorkBufferRefresh::none;
    Rect composite_rect;  // the window's rectangle in composite coordinates, for `layer`
};

// `layer` is the window's layer record (window_layer), or nullptr when the window has none. A
// layer whose size differs from the window's undo buffer is left alone.

// FIX: the chosen bytes of the layer data go to undo_buffer; without a layer the picture does
// (copy_picture_to_undo). Resets transfer_channels.
WorkBufferResult fix_work_buffer(CBitmapView& view, CLayer2* layer, TransferOptions& options);

// UNDO: the chosen bytes of undo_buffer go to the layer data; without a layer undo_buffer goes to
// the picture (copy_undo_to_picture). Resets transfer_channels.
WorkBufferResult undo_work_buffer(CBitmapView& view, CLayer2* layer, TransferOptions& options);

// CHANGE: the chosen bytes of the layer data and undo_buffer trade places; without a layer the
// picture's RGB and the RGB of undo_buffer do. Resets transfer_channels.
WorkBufferResult change_work_buffer(CBitmapView& view, CLayer2* layer, TransferOptions& options);

// Whether `layer` exists and has the size of the window's undo_buffer.
bool layer_fits_undo(const CBitmapView& view, const CLayer2* layer);
// The result of a change to the window's layer data.
WorkBufferResult layer_changed(const CBitmapView& view);

// The dialog was cancelled: nothing happens but transfer_channels goes back to 0.
inline void cancel_transfer(TransferOptions& options) {
    options.transfer_channels = 0;
}

}  // namespace tav
