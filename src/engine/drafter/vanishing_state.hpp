#pragma once
#include <array>

#include "common/point.hpp"

namespace tav {

// The faces of the perspective box a picture can be pasted onto, in the dialog's order.
enum class BoxFace : int { bottom = 0, top = 1, right = 2, left = 3, back_right = 4, back_left = 5 };
inline constexpr int box_face_count = 6;

// The perspective box under construction, the options of the perspective dialog and the working
// values of the duplicate and transform copies.
struct PerspectiveState {
    // B1 bottom left, B2 bottom front, B3 bottom right, B4 bottom back; T1..T4 stand above them.
    std::array<Point, 4> bottom{};
    std::array<Point, 4> top{};
    Point provisional_t1;                 // T1 as the height step left it, for a parallel vertical point
    std::array<Point, 2> kept_horizon{};  // vanishing points 1 and 2 when a kept-horizon build began
    std::array<bool, 3> invalid{};        // the point's last intersection was invalid

    bool level_horizon = false;     // 1193: the horizon is kept level
    bool upright_square = false;    // 1200: the uprights stand at right angles to the horizon
    bool keep_horizon = false;      // 1048: the horizon and the vertical point stay
    bool keep_perspective = false;  // 1044: all vanishing points stay
    bool box_outline = false;       // 1205: LINE draws the box outline
    bool paste_faces = false;       // 1206: BOXFILL pastes the copy source onto the chosen faces
    std::array<bool, box_face_count> faces{true, false, false, false, false, false};
    bool perspective_copy = false;  // 1212: the transform copy foreshortens the picture
    bool reverse_copy = false;      // 1310: the transform copy reads the quadrilateral

    // The copy's working values, kept for the readouts.
    double scale_x = 1, scale_y = 1;
    int orientation = 0;  // 0, or 1..8 when the transform corners form an upright rectangle

    // Transform-corner editing: the corner being dragged, or spanning_drag while the first drag
    // spans the four corners as a rectangle from the pressed point.
    int dragged_corner = spanning_drag;
    Point drag_anchor;
    static constexpr int spanning_drag = -1;
    // The rotation copy's destination diagonal: from range_start to this point.
    Point rotation_end;
};

}  // namespace tav
