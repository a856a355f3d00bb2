#pragma once
#include <QCheckBox>
#include <functional>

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

// Wires a panel's three boxes to the mask switches. After every click `sync` shows the switches
// again (a click while the mask is off puts the grey state back); `changed` follows each change
// and is told whether it alters what a masked window shows ("MASK ON" and "反転" do).
inline void connect_mask_switches(QObject* panel, MaskSwitches& masks, QCheckBox* on, QCheckBox* invert,
                                  QCheckBox* draw, std::function<void()> sync,
                                  std::function<void(bool shown)> changed) {
    QObject::connect(on, &QCheckBox::clicked, panel, [&masks, sync, changed] {
        toggle_mask_on(masks);
        sync();
        changed(true);
    });
    const auto click = [&masks, sync, changed](MaskBox box) {
        return [&masks, sync, changed, box] {
            const bool done = click_mask_box(masks, box);
            sync();
            if (done) changed(box == MaskBox::invert);
        };
    };
    QObject::connect(invert, &QCheckBox::clicked, panel, click(MaskBox::invert));
    QObject::connect(draw, &QCheckBox::clicked, panel, click(MaskBox::draw));
}

}  // namespace tav::app
