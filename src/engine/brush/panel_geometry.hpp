#pragma once

namespace tav {

// Positions on the panels' drawn faces, in panel pixels.
struct PanelPoint {
    int x = 0, y = 0;
};

struct PanelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

// Which mouse button pressed on a panel face.
enum class PanelButton { left, right };

}  // namespace tav
