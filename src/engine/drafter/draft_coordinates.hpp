#pragma once
#include "drafter/draft_state.hpp"

namespace tav {

// The ten numbers of the coordinate dialog (CDraftDlg3), in its control order 1223 .. 1232.
struct DraftCoordinates {
    int range_x = 0, range_y = 0;           // 1223, 1224: the range's top-left
    int range_width = 0, range_height = 0;  // 1225, 1226
    int source_x0 = 0, source_y0 = 0;       // 1227, 1228: the copy source's top-left
    int source_x1 = 0, source_y1 = 0;       // 1229, 1230: its bottom-right
    int move_x = 0, move_y = 0;             // 1231, 1232: minus the move value
    friend bool operator==(const DraftCoordinates&, const DraftCoordinates&) = default;
};

// What the dialog opens with: the committed range, the copy source and minus the move value.
DraftCoordinates coordinates_of(const DraftState& s);

// "OK": the range (drawn and committed), the copy source with its aspect, and the move value.
// Numbers are held to +-1000000, and a negative width or height is committed as a normalised
// range, as a drawn one would be.
void apply_coordinates(DraftState& s, const DraftCoordinates& c);

}  // namespace tav
