/*
 * Shows a tone level strip and a pattern strip built from the application state, and turns clicks
 * and drags on them into picks through the tone_pick_* helpers. Those helpers report whether
 * anything changed, and only then does the face repaint and emit colour_changed, which CToneDlg2
 * forwards as its own signal. The panel's two check boxes flip the paint and pattern-invert
 * switches in the state, and sync() copies those switches back into the boxes.
 */
#include "effects/tone_paint_panel.hpp"

#include <QCheckBox>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "effects/tone_paint_picks.hpp"
#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"
#include "shell/rgba_image.hpp"

namespace tav::app {

TonePaintFace::TonePaintFace(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    // Mouse tracking delivers moves without a pressed button, which the pattern hover highlight
    // and paging need.
    setMouseTracking(true);
}

void TonePaintFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    // The rectangle lies one pixel outside the strip on every side, framing it from x - 1 to x +
    // width.
    p.drawRect(tone_level_strip_x - 1, tone_level_strip_y - 1, tone_level_strip_width + 1,
               tone_level_strip_height + 1);
    p.drawImage(tone_level_strip_x, tone_level_strip_y, image_of(tone_level_strip(state_)));
    p.drawRect(tone_pattern_strip_x - 1, tone_pattern_strip_y - 1, tone_pattern_strip_width + 1,
               tone_pattern_strip_height + 1);
    p.drawImage(tone_pattern_strip_x, tone_pattern_strip_y, image_of(tone_pattern_strip(state_, hover_)));
}

void TonePaintFace::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Every press tries the level strip; below y 100 it also tries paging and the pattern cells.
    // The results are ORed together so one signal covers all of them.
    bool changed = tone_pick_level(state_, at.x(), at.y());
    if (at.y() > 100) {
        changed |= tone_page_at(state_, at.y());
        changed |= tone_pick_pattern(state_, at.x(), at.y());
    }
    if (!changed) return;
    update();
    emit colour_changed();
}

void TonePaintFace::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    bool changed = false;
    // The level follows the mouse only while a button is held. Paging on hover repaints without
    // signalling, and the hovered cell repaints only when it changes.
    if (event->buttons() != Qt::NoButton) changed = tone_pick_level(state_, at.x(), at.y());
    if (at.y() > 100 && tone_page_at(state_, at.y())) update();
    const int hover = tone_pattern_cell_at(state_, at.x(), at.y());
    if (hover != hover_) {
        hover_ = hover;
        update();
    }
    if (!changed) return;
    update();
    emit colour_changed();
}

void TonePaintFace::leaveEvent(QEvent*) {
    // Clears the hover so no cell stays highlighted after the mouse leaves.
    hover_ = -1;
    update();
}

CToneDlg2::CToneDlg2(AppState& state, QWidget* parent) : FloatingPanel(parent), state_(state) {
    name_dialog(*this, 211);
    setWindowTitle(QStringLiteral("トーンペイント"));
    setFixedSize(540, 290);
    face_ = new TonePaintFace(state_, this);
    // The face fills the top 240 pixels of the 290-pixel panel, and the two check boxes sit below
    // it at y 240 and 262.
    face_->setGeometry(0, 0, 540, 240);
    connect(face_, &TonePaintFace::colour_changed, this, &CToneDlg2::colour_changed);
    paint_ = new QCheckBox(QStringLiteral("通常の筆でトーンを描く。　（トーン変換表示がオフのとき）"), this);
    paint_->setObjectName(QString::number(dialog211::tone_paint));
    paint_->setGeometry(12, 240, 520, 22);
    connect(paint_, &QCheckBox::clicked, this, [this](bool on) {
        // The face repaints because both strips are drawn from the state that this switch changes.
        tone_paint_switch(state_, on);
        face_->update();
    });
    invert_ = new QCheckBox(QStringLiteral("模様トーンを反転"), this);
    invert_->setObjectName(QString::number(dialog211::pattern_invert));
    invert_->setGeometry(12, 262, 520, 22);
    connect(invert_, &QCheckBox::clicked, this, [this](bool on) {
        tone_pattern_invert_switch(state_, on);
        face_->update();
    });
    sync();
}

void CToneDlg2::sync() {
    const TonePaintState& p = state_.layer_table.tones.paint;
    // setChecked does not emit clicked, so syncing the boxes never calls the switch functions
    // again.
    paint_->setChecked(p.tone_paint);
    invert_->setChecked(p.pattern_invert);
    face_->update();
}

}  // namespace tav::app
