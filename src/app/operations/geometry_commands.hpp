#pragma once

namespace tav::app {

class CTav0App;

// The "画像操作" and "LAYER操作" commands that change a window's geometry: mirrors, turns, RESIZE
// and its undo, WIN>>NEW WIN+LAYER, REPEAT COPY, the pattern cut, the square crops and the
// scroll. Bind before the menus are built.
void bind_geometry_commands(CTav0App& app);

}  // namespace tav::app
