#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/brush_settings.hpp"
#include "common/data_files.hpp"
#include "common/rgba_buffer.hpp"
#include "image/work_buffer.hpp"

namespace tav {

struct PrismOffset {
    int dx = 0;
    int dy = 0;
    friend bool operator==(const PrismOffset&, const PrismOffset&) = default;
};

// The offsets of R, G and B and the colour the mouse moves; kept between uses of the dialog.
struct PrismSettings {
    std::array<PrismOffset, 3> offsets{};
    int selected = 0;  // 0 R, 1 G, 2 B
};

// The mouse in the dialog: where the left button went down.
struct PrismDrag {
    bool held = false;
    int press_x = 0;
    int press_y = 0;
};

inline constexpr int prism_test_side = 100;

// The grey test sample: the radial preview tip at diameter 100, or for tip shapes 4 and 5 the tip
// picture scaled to 100 x 100. 100 x 100 values, row-major.
std::vector<std::uint8_t> prism_test_sample(const BrushSettings& brush, const DataTables& data);

void prism_select_colour(PrismSettings& s, int colour);
void prism_reset(PrismSettings& s);
// Left button down: recorded only inside 0 < x < 200, 0 < y < 200; false outside.
bool prism_press(PrismDrag& drag, int x, int y);
// Moving with the button held: the selected colour's offset becomes mouse - press point. False
// (nothing changes) while the button is not held.
bool prism_drag(PrismSettings& s, const PrismDrag& drag, int x, int y);
void prism_release(PrismDrag& drag);
// The label of one colour: "x:" dx " y:" dy.
std::string prism_label(const PrismSettings& s, int colour);

// The test screen: 100 x 100 RGB pixels (3 bytes each) from the sample, each channel shifted by
// its offset through the flat index (i - dy) * 100 + (j - dx); outside the sample gives 0.
std::vector<std::uint8_t> prism_test_screen(const std::vector<std::uint8_t>& sample, const PrismSettings& s);

// Every pixel's R, G and B taken from the picture as it was, at flat pixel index
// (i - dy) * width + (j - dx) of its channel's offset, 0 outside the picture; so a horizontal
// shift runs across the row ends. Alpha stays.
void prism_apply(RgbaBuffer& pixels, const std::array<PrismOffset, 3>& offsets);

// "OK" of the prism dialog on an image window: nothing while the window shows its alpha plane or
// has no fitting layer.
WorkBufferResult prism_window(CBitmapView& view, CLayer2* layer, const std::array<PrismOffset, 3>& offsets);

}  // namespace tav
