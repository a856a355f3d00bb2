#pragma once

namespace tav {

// What a left click on an image window does; chosen on the main control panel.
enum class ClickMode : int { BRUSH = 1, DRAFT = 2, MAGNIFY = 3, SCROLL = 4, PAINT = 5 };

}  // namespace tav
