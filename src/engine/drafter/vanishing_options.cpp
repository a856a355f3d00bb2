/*
 * Maps the perspective dialog's check boxes and face choices onto PerspectiveState fields, and
 * builds the default box the first time perspective mode goes on. option_field is the single table
 * from option to field, shared by the getter and the setter, so both always agree.
 */
#include "drafter/vanishing_options.hpp"

#include "drafter/vanishing_box.hpp"

namespace tav {

namespace {

// reverse_copy, and any value outside the listed options, fall to the last field.
bool& option_field(PerspectiveState& p, PerspectiveOption option) {
    switch (option) {
        case PerspectiveOption::level_horizon:
            return p.level_horizon;
        case PerspectiveOption::upright_vertical:
            return p.upright_square;
        case PerspectiveOption::keep_horizon:
            return p.keep_horizon;
        case PerspectiveOption::keep_perspective:
            return p.keep_perspective;
        case PerspectiveOption::outline_lines:
            return p.box_outline;
        case PerspectiveOption::paste_faces:
            return p.paste_faces;
        case PerspectiveOption::perspective_copy:
            return p.perspective_copy;
        case PerspectiveOption::reverse_copy:
            break;
    }
    return p.reverse_copy;
}

}  // namespace

bool perspective_option(const DraftState& s, PerspectiveOption option) {
    // The cast lets the getter reuse option_field; the returned field is only read here.
    return option_field(const_cast<PerspectiveState&>(s.perspective), option);
}

void set_perspective_option(DraftState& s, PerspectiveOption option, bool on) {
    option_field(s.perspective, option) = on;
}

bool perspective_face(const DraftState& s, PerspectiveFace face) {
    return s.perspective.faces[static_cast<int>(face)];
}

void set_perspective_face(DraftState& s, PerspectiveFace face, bool on) {
    auto& faces = s.perspective.faces;
    faces[static_cast<int>(face)] = on;
    for (const bool chosen : faces)
        if (chosen) return;
    // For example, with only the top on, switching it off turns the bottom on.
    faces[static_cast<int>(face == BoxFace::bottom ? BoxFace::top : BoxFace::bottom)] = true;
}

void switch_perspective_mode(DraftState& s, bool on) {
    DrafterState& d = s.drafter;
    d.perspective_mode = on;
    // Only the first switch-on builds defaults, from the layer table's canvas size. Later ones
    // keep the box the user built.
    if (!on || d.perspective_defaults_set) return;
    d.perspective_defaults_set = true;
    build_default_box(s, s.layer_table.canvas_width, s.layer_table.canvas_height);
}

std::array<bool, 3> invalid_vanishing_points(const DraftState& s) {
    return s.perspective.invalid;
}

PerspectiveBoxChoices perspective_box_choices(const DraftState& s) {
    return {s.perspective.paste_faces, s.perspective.box_outline};
}

}  // namespace tav
