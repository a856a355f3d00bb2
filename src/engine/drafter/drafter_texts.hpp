#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/point.hpp"
#include "drafter/draft_state.hpp"

namespace tav {

// The coordinate texts of the drafter panel, UTF-8, each named after what it shows; text_of maps
// a control id to its text. An empty text shows nothing (a position beyond +-10000).
struct DrafterTexts {
    std::string pointer;                // 1088: the pointer's canvas position
    std::string pointer_in_window;      // 1095: the pointer minus the scroll offset
    std::string scroll;                 // 1096: the window's scroll offset
    std::string range_start;            // 1089
    std::string range_size;             // 1090: the size, or the rotation readout with "回転"
    std::string copy_start;             // 1091: the copy source start with "複写", else the copy point
    std::string copy_end;               // 1092: the copy source end, or minus the move value
    std::string copy_label;             // 1094: names what 1092 shows
    std::array<std::string, 3> points;  // 1098, 1100, 1101: the vanishing points
};

// What the panel's texts need besides the drafter's state.
struct DrafterTextInput {
    Point pointer;  // canvas position of the pointer
    Point scroll;   // scroll offset of the window the pointer is in
    // Per vanishing point: its last computed position was invalid; it is shown like one that
    // stands for parallel lines.
    std::array<bool, 3> invalid_points{};
};

DrafterTexts drafter_texts(const DraftState& s, const DrafterTextInput& input);

// The text of one control id of the panel; empty for an id that is not a coordinate text.
std::string_view text_of(const DrafterTexts& texts, int control_id);

// "x:%-5d y:%-5d", or empty when either coordinate lies beyond +-10000.
std::string position_text(Point p);

}  // namespace tav
