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

// The random panel's drawn parts in panel coordinates: slider k (1..7) is a bar 64 x 8 at
// (20, 80 + 12 (k - 1)); stamp i (0..5) a 25 x 25 thumbnail at (129, 16 + 30 i).
inline constexpr int random_slider_left = 20, random_slider_top = 80, random_slider_pitch = 12;
inline constexpr int random_slider_width = 64, random_slider_height = 8;
inline constexpr int stamp_thumb_left = 129, stamp_thumb_top = 16, stamp_thumb_pitch = 30,
                     stamp_thumb_side = 25;

// The slider whose drawn bar holds panel point (x, y): 1..7, or 0. Only a press there starts a drag.
int random_slider_at(int x, int y);

// A drag of slider k (1..7) with the pointer at panel x: the slider takes 4 * (x - 20), held to
// 0..255; slider 7 is the size jitter.
void drag_random_slider(RandomParams& params, int slider, int x);

// A press on the stamp list at panel point (x, y): the stamp whose thumbnail holds it (0..5), or -1.
int stamp_list_pick(int x, int y);

}  // namespace tav
