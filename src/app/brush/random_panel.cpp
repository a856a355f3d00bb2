/*
 * Builds the random panel (dialog 193), which holds the random, rough and stamp switches, a
 * painted face of parameter bars and a painted face of stamp thumbnails, plus its modal help
 * dialog 194. Both faces read `AppState` when painting and report mouse presses and drags in panel
 * coordinates; `CRamDlg1` then decides by position whether a stamp was picked or a slider is being
 * set. Switch changes go straight into `state_.stroke_switches` and leave through
 * `switches_changed`, `brush_changed` and `brush_panel_wanted`. Both dialogs push state into their
 * boxes with `sync`, and the help dialog's changes are passed on by the panel while the help is
 * open.
 */
#include "brush/random_panel.hpp"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "brush/copy_source_read.hpp"
#include "brush/random_panel_face.hpp"
#include "brush/stamp_edit.hpp"
#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"
#include "shell/rgba_image.hpp"

namespace tav::app {

namespace {

// A single-shot delay: the first time the panel is painted, both faces are drawn again this many
// milliseconds later.
constexpr int redraw_delay_ms = 500;
// Where the two drawn frames stand on the panel; the mouse rules are in panel coordinates.
constexpr QRect sliders_frame{10, 75, 84, 90};
constexpr QRect stamps_frame{121, 11, 40, 185};
// Bar k sits at y = 5 + 12·k inside the sliders face and is 64 columns wide and 8 tall; for
// example, bar 6 spans y 77..84, inside the face's 90-pixel height.
constexpr int slider_left = 10, slider_top = 5, slider_pitch = 12, slider_width = 64, slider_height = 8;
// Stamp s is drawn at y = 5 + 30·s in the stamps face.
constexpr int thumb_left = 8, thumb_top = 5, thumb_pitch = 30, thumb_side = stamp_thumbnail_side;

// Gives bar `slider` its hue at brightness `value`: 0 red, 1 green, 2 blue, 5 purple, 6 cyan, and
// grey for every other index. The help text in dialog 194 describes bars by these colours.
QColor slider_colour(int slider, int value) {
    switch (slider) {
        case 0:
            return QColor(value, 0, 0);
        case 1:
            return QColor(0, value, 0);
        case 2:
            return QColor(0, 0, value);
        case 5:
            return QColor(value, 0, value);
        case 6:
            return QColor(0, value, value);
        default:
            return QColor(value, value, value);
    }
}

}  // namespace

// ---- the drawn frames ----

RandomPanelFace::RandomPanelFace(AppState& state, Part part, QWidget* parent)
    : QWidget(parent), state_(state), part_(part) {
    // The part chooses both the frame and the object name, so each face carries its own control
    // id.
    const QRect frame = part == Part::sliders ? sliders_frame : stamps_frame;
    setObjectName(QString::number(part == Part::sliders ? dialog193::sliders_face : dialog193::stamps_face));
    setGeometry(frame);
    // `paintEvent` fills the whole rectangle itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RandomPanelFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(Qt::darkGray);
    // Shrinking the rectangle by one pixel keeps the right and bottom edges of the outline inside
    // the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (part_ == Part::sliders)
        paint_sliders(p);
    else
        paint_stamps(p);
}

void RandomPanelFace::paint_sliders(QPainter& p) {
    const RandomParams& params = state_.random_params;
    for (int k = 0; k < RandomParams::param_count; ++k) {
        const int top = slider_top + slider_pitch * k;
        // The gradient has one column per pixel, and column `offset` is drawn at brightness
        // offset·4, so the 64 columns run from 0 to 252.
        for (int offset = 0; offset < slider_width; ++offset)
            p.fillRect(slider_left + offset, top, 1, slider_height, slider_colour(k, offset * 4));
        // The stored value is clamped to 0..255 and marked with a white column at value/4. For
        // example, value 200 lands at x = 10 + 50 = 60, and 255 lands on the last column, 63.
        const int value = std::clamp(params.p[k], 0, 255);
        p.fillRect(slider_left + value / 4, top, 1, slider_height, Qt::white);
    }
}

void RandomPanelFace::paint_stamps(QPainter& p) {
    const DataTables& data = state_.data;
    for (int s = 0; s < DataTables::stamp_count; ++s) {
        const int top = thumb_top + thumb_pitch * s;
        p.drawImage(thumb_left, top, image_of(stamp_thumbnail(data, s)));
        // Only the selected stamp gets a 2-pixel red outline that starts 2 pixels outside the
        // thumbnail.
        if (s == state_.random_params.selected_stamp) {
            p.setPen(QPen(Qt::red, 2));
            p.drawRect(thumb_left - 2, top - 2, thumb_side + 3, thumb_side + 3);
        }
    }
}

QPoint RandomPanelFace::panel_point(QMouseEvent* event) const {
    // `pos()` is the face's offset in the panel, so adding it turns a face-local point into a
    // panel point; a press at (4, 10) on the sliders face becomes (14, 85).
    return event->position().toPoint() + pos();
}

void RandomPanelFace::mousePressEvent(QMouseEvent* event) {
    // Only the left button starts a hold; other buttons are ignored entirely.
    if (event->button() != Qt::LeftButton) return;
    held_ = true;
    emit pressed(panel_point(event));
}

void RandomPanelFace::mouseMoveEvent(QMouseEvent* event) {
    // Moves are passed on only while a left-button hold is active, so drags begun with another
    // button do nothing.
    if (held_) emit dragged(panel_point(event));
}

void RandomPanelFace::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) held_ = false;
}

// ---- 193 ----

CRamDlg1::CRamDlg1(AppState& state, QWidget* parent) : FloatingPanel(parent), state_(state) {
    name_dialog(*this, 193);
    setWindowTitle(QStringLiteral("ランダムパネル"));
    setFixedSize(166, 248);

    // `clicked` fires only on user action and not on `setChecked`, so `sync` can set these boxes
    // without running the handlers again. The map lets `sync` find each box by id.
    const auto check = [this](int id, const char* text, int y, void (CRamDlg1::*action)(bool)) {
        auto* box = new QCheckBox(QString::fromUtf8(text), this);
        box->setObjectName(QString::number(id));
        box->setGeometry(8, y, 110, 20);
        connect(box, &QCheckBox::clicked, this, action);
        checks_[id] = box;
    };
    check(dialog193::random_mode, "ランダム筆", 6, &CRamDlg1::on_random);
    check(dialog193::rough_mode, "ざわざわ筆", 28, &CRamDlg1::on_rough);
    check(dialog193::stamp_mode, "スタンプ筆", 50, &CRamDlg1::on_stamp);

    sliders_ = new RandomPanelFace(state_, RandomPanelFace::Part::sliders, this);
    stamps_ = new RandomPanelFace(state_, RandomPanelFace::Part::stamps, this);
    // Both faces feed the same two handlers; because the points are in panel coordinates,
    // `on_pressed` can tell a stamp from a bar without knowing which face sent it.
    for (RandomPanelFace* face : {sliders_, stamps_}) {
        connect(face, &RandomPanelFace::pressed, this, &CRamDlg1::on_pressed);
        connect(face, &RandomPanelFace::dragged, this, &CRamDlg1::on_dragged);
    }

    const auto button = [this](int id, const char* text, QRect where, auto action) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::number(id));
        b->setGeometry(where);
        connect(b, &QPushButton::clicked, this, action);
    };
    button(dialog193::from_select_layer, "セレクトレイヤー", QRect(6, 170, 110, 22),
           [this] { take_from_select_layer(); });
    button(dialog193::from_copy_buffer, "コピーバッファ", QRect(6, 194, 110, 22),
           [this] { take_from_copy_buffer(); });
    // Flip, mirror and turn act on the currently selected stamp in `state_.data`, and only the
    // stamp face is repainted.
    const auto change = [this](StampChange how) {
        change_stamp(state_.data, state_.random_params.selected_stamp, how);
        stamps_->update();
    };
    button(dialog193::flip_button, "へ", QRect(6, 220, 24, 22), [change] { change(StampChange::flip); });
    button(dialog193::mirror_button, "く", QRect(32, 220, 24, 22), [change] { change(StampChange::mirror); });
    button(dialog193::turn_button, "Ｌ", QRect(58, 220, 24, 22), [change] { change(StampChange::turn); });
    button(dialog193::reset_button, "初期設定", QRect(86, 220, 50, 22), [this] { reset(); });
    button(dialog193::help_button, "?", QRect(138, 220, 24, 22), [this] { show_help(); });

    // The timer is armed here but started only by the first `paintEvent`.
    first_paint_timer_.setSingleShot(true);
    first_paint_timer_.setInterval(redraw_delay_ms);
    connect(&first_paint_timer_, &QTimer::timeout, this, &CRamDlg1::redraw_faces);
    // Shows the current switches at construction; any later change made elsewhere must call `sync`
    // again.
    sync();
}

void CRamDlg1::sync() {
    const StrokeSwitches& s = state_.stroke_switches;
    checks_[dialog193::random_mode]->setChecked(s.random_mode);
    checks_[dialog193::rough_mode]->setChecked(s.rough_mode);
    checks_[dialog193::stamp_mode]->setChecked(s.stamp_mode);
}

void CRamDlg1::on_random(bool on) {
    state_.stroke_switches.random_mode = on;
    // Turning a mode on asks for the brush panel, while turning it off does not. `brush_changed`
    // is emitted either way.
    if (on) emit brush_panel_wanted();
    emit switches_changed();
    emit brush_changed();
}

void CRamDlg1::on_rough(bool on) {
    // `set_rough_mode` also receives the brush, and `brush_changed` is sent only when it returns
    // true.
    if (set_rough_mode(state_.stroke_switches, state_.brush, on)) emit brush_changed();
    if (on) emit brush_panel_wanted();
    emit switches_changed();
}

void CRamDlg1::on_stamp(bool on) {
    set_stamp_mode(state_.stroke_switches, state_.brush, on);
    if (on) emit brush_panel_wanted();
    emit switches_changed();
    emit brush_changed();
}

void CRamDlg1::take_from_select_layer() {
    const CLayer2* layer = state_.layer_table.find_layer_record(state_.layer_table.select_id);
    // With no record for the select layer id, nothing is taken and nothing is redrawn.
    if (!layer) return;
    // The layer's pixels, width and height go into the selected stamp slot.
    take_stamp(state_.data, state_.random_params.selected_stamp, layer->pixels.bytes.data(),
               layer->pixels.width, layer->pixels.height);
    stamps_->update();
}

void CRamDlg1::take_from_copy_buffer() {
    // The copy buffer is handed over as a square of `copy_buffer_side` on each side.
    take_stamp(state_.data, state_.random_params.selected_stamp, copy_buffer(state_).data(), copy_buffer_side,
               copy_buffer_side);
    stamps_->update();
}

void CRamDlg1::reset() {
    // Parameters go back to their defaults and the stamps are reloaded from the files under
    // `data_path`, so stamps that were taken or transformed here are replaced. Both faces are then
    // redrawn.
    reset_random_params(state_.random_params);
    load_stamp_files(state_.data_path, state_.data);
    redraw_faces();
}

void CRamDlg1::on_pressed(QPoint at) {
    const int stamp = stamp_list_pick(at.x(), at.y());
    // A press on a thumbnail selects that stamp and returns without touching `held_slider_`.
    if (stamp >= 0) {
        state_.random_params.selected_stamp = stamp;
        stamps_->update();
        return;
    }
    // A press on a bar takes that slider for the drag, and sets it as a drag there would.
    held_slider_ = random_slider_at(at.x(), at.y());
    // Calling the drag handler at the press point sets the slider at once, so a plain click also
    // moves its value.
    on_dragged(at);
}

void CRamDlg1::on_dragged(QPoint at) {
    if (held_slider_ == 0) return;
    // Only the horizontal position matters for setting the slider value.
    drag_random_slider(state_.random_params, held_slider_, at.x());
    sliders_->update();
}

void CRamDlg1::redraw_faces() {
    sliders_->update();
    stamps_->update();
}

void CRamDlg1::show_help() {
    // The help runs modally on the stack. While it is open, each switch it changes re-syncs this
    // panel's boxes and is passed on with both signals. The final `sync` covers the closing state.
    CRamDlg2 help(state_, this);
    connect(&help, &CRamDlg2::switches_changed, this, [this] {
        sync();
        emit switches_changed();
        emit brush_changed();
    });
    help.exec();
    sync();
}

void CRamDlg1::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // `painted_` ensures the delayed redraw is started once, after the very first paint only.
    if (!painted_) {
        painted_ = true;
        first_paint_timer_.start();
    }
}

// ---- 194 ----

CRamDlg2::CRamDlg2(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    name_dialog(*this, 194);
    setWindowTitle(QStringLiteral("簡易ヘルプ"));
    auto* layout = new QVBoxLayout(this);
    // Each switch is added as a box with its help label directly below it. A click runs the
    // toggle, re-reads all three boxes from the state (so any other switch the toggle touched is
    // shown too), and then notifies.
    const auto check = [this, layout](int id, const char* text, const char* help, auto toggle) {
        auto* box = new QCheckBox(QString::fromUtf8(text), this);
        box->setObjectName(QString::number(id));
        connect(box, &QCheckBox::clicked, this, [this, toggle](bool on) {
            toggle(on);
            sync();
            emit switches_changed();
        });
        layout->addWidget(box);
        layout->addWidget(new QLabel(QString::fromUtf8(help), this));
        checks_[id] = box;
    };
    StrokeSwitches& s = state_.stroke_switches;
    check(dialog194::random_mode, "ランダム筆",
          "筆を、まわりにばらまきます。\n色と濃さと大きさがばらつきます。",
          [&s](bool on) { s.random_mode = on; });
    check(dialog194::stamp_mode, "スタンプ筆",
          "筆の代わりに、選んだスタンプを現在の色で描きます。\nランダム筆と同時に使うと、ぶくぶく筆になります"
          "。",
          [this](bool on) { set_stamp_switch(state_.stroke_switches, on); });
    check(
        dialog194::rough_mode, "ざわざわ筆",
        "小さな筆が、でたらめに歩き回ります。\nランダムパネルでオンにすると、筆の大きさは５までになります。",
        [&s](bool on) { s.rough_mode = on; });
    layout->addWidget(new QLabel(QStringLiteral("バーの色は、メインコントロールのバーに対応します。\n"
                                                "赤・緑・青・灰：色と濃度のばらつき\n"
                                                "紫：ばらまく範囲、歩く長さ\n水色：大きさのばらつき、薄れ方"),
                                 this));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    // Object name "1" keeps the rule that each control's objectName is its id.
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    sync();
}

void CRamDlg2::sync() {
    const StrokeSwitches& s = state_.stroke_switches;
    checks_[dialog194::random_mode]->setChecked(s.random_mode);
    checks_[dialog194::stamp_mode]->setChecked(s.stamp_mode);
    checks_[dialog194::rough_mode]->setChecked(s.rough_mode);
}

}  // namespace tav::app
