#pragma once
#include "arguments.hpp"
#include "brush/brush_state.hpp"

namespace tav::batch {

// Each command throws BatchError when it cannot finish; it writes nothing before its inputs
// were read.
void run_composite(const Arguments& arguments);
void run_convert(const Arguments& arguments);
void run_filter(const Arguments& arguments);
void run_box(const Arguments& arguments);

// The filter panel as the filter flags set it.
void set_up_filter_panel(BrushState& state, const FilterFlags& flags);
void run_copy(const Arguments& arguments);
void run_glim(const Arguments& arguments);
void run_curve(const Arguments& arguments);
void run_prism(const Arguments& arguments);
void run_binarise(const Arguments& arguments);
void run_tone(const Arguments& arguments);
void run_flip(const Arguments& arguments);
void run_turn(const Arguments& arguments);
void run_resize(const Arguments& arguments);
void run_scroll(const Arguments& arguments);
void run_repeat(const Arguments& arguments);
// "印刷" to a PDF file.
void run_print(const Arguments& arguments);
void run_fill(const Arguments& arguments);

}  // namespace tav::batch
