/*
 * Edits the stamp pictures kept in DataTables and carries out the random panel's mode switches and
 * hit tests. Each stamp is stored across the table's slots: data.stamps is indexed first by a
 * pixel-and-channel slot and then by stamp number. change_stamp copies one stamp out and writes
 * every pixel back at its moved place, and take_stamp copies an RGBA picture in. The hit tests map
 * panel points to a slider or a stamp using the layout constants from the header.
 */
#include "brush/stamp_edit.hpp"

#include <algorithm>
#include <vector>

namespace tav {

namespace {

constexpr int stamp_channels = 4;

// The slot is (y * 100 + x) * 4 + c; for example pixel (2, 1), channel 3 is slot (100 + 2) * 4 + 3
// = 411.
std::uint32_t& stamp_value(DataTables& data, int stamp, int x, int y, int c) {
    return data.stamps[(y * stamp_side + x) * stamp_channels + c][stamp];
}

}  // namespace

void change_stamp(DataTables& data, int stamp, StampChange change) {
    if (stamp < 0 || stamp >= DataTables::stamp_count) return;
    // The moves write into the same stamp they read from, so every value is copied out first;
    // writing in place would overwrite pixels that have not moved yet.
    std::vector<std::uint32_t> before(stamp_side * stamp_side * stamp_channels);
    for (std::size_t n = 0; n < before.size(); ++n) before[n] = data.stamps[n][stamp];
    for (int r = 0; r < stamp_side; ++r)
        for (int c = 0; c < stamp_side; ++c) {
            // Each case leaves the other coordinate unchanged; for turn, row 0, column 0 goes to
            // row 0, column 99.
            int to_r = r, to_c = c;
            switch (change) {
                case StampChange::flip:
                    to_r = stamp_side - 1 - r;
                    break;
                case StampChange::mirror:
                    to_c = stamp_side - 1 - c;
                    break;
                case StampChange::turn:
                    to_r = c, to_c = stamp_side - 1 - r;
                    break;
            }
            // stamp_value takes (x, y), so the column is passed before the row.
            for (int ch = 0; ch < stamp_channels; ++ch)
                stamp_value(data, stamp, to_c, to_r, ch) = before[(r * stamp_side + c) * stamp_channels + ch];
        }
}

void take_stamp(DataTables& data, int stamp, const std::uint8_t* rgba, int width, int height) {
    if (!rgba || stamp < 0 || stamp >= DataTables::stamp_count) return;
    // Source rows still step by the full width; a 300 x 50 picture fills rows 0..49 and leaves
    // rows 50..99 as they were.
    const int w = std::min(width, stamp_side), h = std::min(height, stamp_side);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < stamp_channels; ++ch)
                stamp_value(data, stamp, x, y, ch) = rgba[(static_cast<std::size_t>(y) * width + x) * 4 + ch];
}

bool set_rough_mode(StrokeSwitches& switches, BrushSettings& brush, bool on) {
    switches.rough_mode = on;
    // Turning the mode off leaves the size alone, so a size limited here is not restored.
    if (!on || brush.size <= 5) return false;
    brush.size = 5;
    return true;
}

void set_stamp_mode(StrokeSwitches& switches, BrushSettings& brush, bool on) {
    set_stamp_switch(switches, on);
    if (on) brush.tip_shape = 0;
}

void set_stamp_switch(StrokeSwitches& switches, bool on) {
    switches.stamp_mode = on;
}

int random_slider_at(int x, int y) {
    if (x < random_slider_left || x >= random_slider_left + random_slider_width) return 0;
    // Sliders count from 1 so that 0 can mean that no slider was hit.
    for (int k = 1; k <= RandomParams::param_count; ++k) {
        const int top = random_slider_top + random_slider_pitch * (k - 1);
        if (y >= top && y < top + random_slider_height) return k;
    }
    return 0;
}

void drag_random_slider(RandomParams& params, int slider, int x) {
    if (slider < 1 || slider > RandomParams::param_count) return;
    // For example x = 52 gives 4 * 32 = 128; x = 84 gives 256, held to 255; any x below 20 gives
    // 0.
    params.p[slider - 1] = std::clamp(4 * (x - random_slider_left), 0, 255);
}

int stamp_list_pick(int x, int y) {
    if (x < stamp_thumb_left || x >= stamp_thumb_left + stamp_thumb_side) return -1;
    for (int i = 0; i < DataTables::stamp_count; ++i) {
        const int top = stamp_thumb_top + stamp_thumb_pitch * i;
        if (y >= top && y < top + stamp_thumb_side) return i;
    }
    return -1;
}

}  // namespace tav
