#pragma once
#include <QCheckBox>

#include "brush/panel_switches.hpp"

namespace tav::app {

// A 3-state box of a mask switch: grey (partially checked) while the mask is off.
inline Qt::CheckState check_state(int three_state) {
    switch (three_state) {
        case 0:
            return Qt::Unchecked;
        case 1:
            return Qt::Checked;
        default:
            return Qt::PartiallyChecked;
    }
}

// "MASK ON", "反転" and "描画" as every panel shows them.
inline void show_mask_switches(const MaskSwitches& masks, QCheckBox* on, QCheckBox* invert, QCheckBox* draw) {
    on->setChecked(masks.mask_on != 0);
    invert->setCheckState(check_state(mask_box_state(masks, MaskBox::invert)));
    draw->setCheckState(check_state(mask_box_state(masks, MaskBox::draw)));
}

}  // namespace tav::app
