#pragma once
#include <cstdint>

#include "brush/random_params.hpp"
#include "brush/stroke_switches.hpp"
#include "common/brush_settings.hpp"
#include "common/data_files.hpp"

namespace tav {

// What the random panel does to the stamps and the mode switches; the panel only maps its
// controls to these.

inline constexpr int stamp_side = 100;

// The stamp buttons: "へ" flips top to bottom, "く" mirrors left to right, "Ｌ" turns a quarter
// (row r, column c goes to row c, column 99 - r).
enum class StampChange { flip, mirror, turn };
void change_stamp(DataTables& data, int stamp, StampChange change);

// "セレクトレイヤー" and "コピーバッファ": the top-left 100 x 100 pixels of an RGBA picture
// (rows of `width` pixels) become the stamp. Where the picture is smaller the stamp keeps its
// own pixels.
void take_stamp(DataTables& data, int stamp, const std::uint8_t* rgba, int width, int height);

// "ざわざわ筆": turning rough mode on limits the brush size to 5. Returns whether the size
// changed, so that the bars are redrawn.
bool set_rough_mode(StrokeSwitches& switches, BrushSettings& brush, bool on);

// "スタンプ筆": turning stamp mode on takes the soft tip. The stamp colour curves are left as they
// are: each follows its own bar only (rebuild_stamp_curve).
void set_stamp_mode(StrokeSwitches& switches, BrushSettings& brush, bool on);

// The brush panel's "判": the switch alone, the tip kept.
void set_stamp_switch(StrokeSwitches& switches, bool on);

// A drag over the sliders with the left button at frame point (x, y): the slider under it takes
// 4 * (x - 20), held to 0..255. Returns the slider's number 1..7, or 0 when none was hit.
int drag_random_slider(RandomParams& params, int x, int y);

// A press on the stamp list at (x, y): the stamp under it (0..5), or -1 outside the list.
int stamp_list_pick(int x, int y);

}  // namespace tav
