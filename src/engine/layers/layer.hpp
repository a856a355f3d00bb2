#pragma once
#include <array>
#include <string>

#include "common/rgba_buffer.hpp"
#include "layers/layer_modes.hpp"
#include "tone/tone_tables.hpp"

namespace tav {

struct CBitmapView;

// One layer: its own RGBA picture, its place on the canvas and its composite options.
class CLayer2 {
public:
    CLayer2(int w, int h, int id) : pixels(w, h), layer_id(id) {}
    virtual ~CLayer2() = default;

    RgbaBuffer pixels;  // its width and height are the layer's
    int bytes_per_pixel = 4;
    int origin_x = 0;
    int origin_y = 0;
    int layer_id = 0;
    CBitmapView* window = nullptr;  // not owned; null while no window shows the layer
    std::string file_name;
    int mask_mode = to_int(MaskMode::alpha);
    int composite_mode = to_int(CompositeMode::alpha);
    int colour_correct = 0;
    int density = 255;
    int display_flip = 0;
    int checker_display = 0;
    int tone_mode = 1;
    std::array<int, 5> tone_params{};  // ToneParams in its five-number form
    ToneTable8 tone_table;             // the window's table when its tone was last chosen

    bool has_window() const { return window != nullptr; }
};

}  // namespace tav
