/*
 * Builds the brush panel from three widgets. BrushKindList draws the scrollable list of brush
 * positions, BrushPanelFace draws the custom brush buttons, the size strip and the tip cells, and
 * CBrushDlg1 holds both together with the switch boxes, the help button and a scroll bar. All
 * three read and write the shared AppState brush and the CustomBrushes directly. Choosing a kind,
 * loading a custom brush, setting the size or shape, or flipping a switch ends in
 * after_brush_change, which rebuilds the tips, redraws the controls and emits brush_changed. A
 * press on the list that is released over a custom button stores the current brush in that slot.
 */
#include "brush/brush_panel.hpp"

#include <QCheckBox>
#include <QHideEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include "brush/brush_list.hpp"
#include "brush/panel_brush_face.hpp"
#include "brush/panel_help_dialogs.hpp"
#include "brush/panel_tips.hpp"
#include "brush/stamp_edit.hpp"
#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"

namespace tav::app {

namespace {

const QColor list_green(96, 176, 96);
const QColor list_mark(0, 96, 0);
// Text colour for positions where kind_choosable is false; the marked row overrides it with white.
const QColor list_waiting_text(40, 90, 40);
// Custom button fill when custom_brush_loadable is true; custom_waiting is the fill when it is
// false.
const QColor custom_orange(255, 160, 40);
const QColor custom_waiting(215, 185, 150);

// Rows moved per wheel notch, where one notch is 120 angle units.
constexpr int wheel_rows = 3;
// Two pixels smaller than a tip cell, so the swatch drawn at the cell's x+1, y+1 sits inside the
// one-pixel frame drawn around the cell.
constexpr int swatch_side = tip_cell_side - 2;

QRect rect_of(PanelRect r) {
    return QRect(r.x, r.y, r.width, r.height);
}
QString text_of(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

// ---- the list ----

BrushKindList::BrushKindList(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QString::number(dialog151::kind_list));
}

// At least one row even when the widget is shorter than row_height, so scroll clamping and the
// scroll bar's page step never work with zero. For example, the panel's list height of 252 gives
// 252 / 16 = 15 rows.
int BrushKindList::visible_rows() const {
    return std::max(1, height() / row_height);
}

// The early return stops the echo through the scroll bar: scrolled goes to the bar's setValue, and
// the bar's valueChanged comes back here with the same value.
void BrushKindList::set_scroll(int first_position) {
    const int s = clamp_list_scroll(first_position, visible_rows());
    if (s == scroll_) return;
    scroll_ = s;
    update();
    emit scrolled(scroll_);
}

// Example: with scroll_ at 10, position 12 is row 2 at y = 32. Positions outside the list or
// outside the view give an empty rectangle, which paintEvent uses to stop.
QRect BrushKindList::row_rect(int position) const {
    const int row = position - scroll_;
    if (position < 0 || position >= brush_list_size || row < 0 || row >= visible_rows()) return {};
    return QRect(0, row * row_height, width(), row_height);
}

int BrushKindList::marked_position() const {
    return list_mark_position(state_.brush);
}

// Rows are drawn from the first shown position until row_rect turns empty. The marked row gets a
// dark fill, and its white text replaces the waiting colour.
void BrushKindList::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), list_green);
    const int mark = marked_position();
    for (int position = scroll_; position < brush_list_size; ++position) {
        const QRect r = row_rect(position);
        if (r.isEmpty()) break;
        QColor text = kind_choosable(position) ? Qt::black : list_waiting_text;
        if (position == mark) {
            p.fillRect(r, list_mark);
            text = Qt::white;
        }
        p.setPen(text);
        p.drawText(r.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text_of(kind_name(position)));
    }
}

// pressed_ keeps the position for the release. A negative result from list_position_at means no
// row, so it is not emitted and the release does nothing.
void BrushKindList::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int position = list_position_at(scroll_, event->position().toPoint().y(), row_height);
    pressed_ = position;
    if (position >= 0) emit position_pressed(position);
}

// A release inside the list only ends the press. Outside the widget, dropped carries the screen
// point, which the panel maps onto its face. pressed_ is cleared before the emit, so each press
// gives at most one drop.
void BrushKindList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_ < 0) return;
    const int from = pressed_;
    pressed_ = -1;
    if (!rect().contains(event->position().toPoint())) emit dropped(from, event->globalPosition().toPoint());
}

// Deltas under 120 truncate to zero steps and are ignored. Positive deltas scroll back: a delta of
// 240 gives 2 steps and moves the first shown position up 6 rows. The event is always accepted, so
// it is not passed to the panel.
void BrushKindList::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0) set_scroll(scroll_ - steps * wheel_rows);
    event->accept();
}

// ---- the face ----

BrushPanelFace::BrushPanelFace(AppState& state, CustomBrushes& custom_brushes, QWidget* parent)
    : QWidget(parent), state_(state), custom_brushes_(custom_brushes) {
    setObjectName("face");
    setFixedSize(brush_face_width, brush_face_height);
    // paintEvent fills the whole rectangle first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BrushPanelFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const BrushSettings& b = state_.brush;

    // For each slot, the fill shows whether it can be loaded. A 7×7 centre square takes its colour
    // from record bytes 2 to 4. The slot is selected when the brush's list_index is
    // first_list_index + slot, and it is then framed in black, two pixels wide and inset by one.
    for (int slot = 0; slot < CustomBrushes::count; ++slot) {
        const QRect r = rect_of(custom_button_rect(slot));
        p.fillRect(r, custom_brush_loadable(custom_brushes_, slot) ? custom_orange : custom_waiting);
        const CustomBrushRecord& record = custom_brushes_.records[slot];
        p.fillRect(QRect(r.center().x() - 3, r.center().y() - 3, 7, 7),
                   QColor(record[2], record[3], record[4]));
        const bool selected = b.list_index == CustomBrushes::first_list_index + slot;
        p.setPen(QPen(selected ? Qt::black : Qt::darkGray, selected ? 2 : 1));
        p.drawRect(selected ? r.adjusted(1, 1, -1, -1) : r.adjusted(0, 0, -1, -1));
    }

    const QRect strip = rect_of(size_strip_rect);
    p.fillRect(strip, Qt::white);
    p.setPen(Qt::lightGray);
    // Each column's height is (column + 1) * height / width, so the grey ramp rises linearly and
    // the last column reaches the full strip height.
    for (int x = strip.left(); x <= strip.right(); ++x) {
        const int h = (x - strip.left() + 1) * strip.height() / strip.width();
        p.drawLine(x, strip.bottom(), x, strip.bottom() - h + 1);
    }
    // A red one-pixel marker at the current size, with the size number in a 14-pixel band above
    // the strip.
    const int marker = size_strip_marker_x(b.size);
    p.fillRect(marker, strip.top(), 1, strip.height(), Qt::red);
    p.setPen(Qt::black);
    p.drawText(QRect(strip.left(), strip.top() - 14, strip.width(), 14), Qt::AlignLeft | Qt::AlignBottom,
               QString::number(b.size));

    // Each swatch is swatch_side² grey bytes, row after row. It is copied one scan line at a time
    // because QImage pads its rows to 32-bit boundaries.
    for (int shape = 0; shape < 6; ++shape) {
        const QRect cell = rect_of(tip_cell_rect(shape));
        const std::vector<std::uint8_t> swatch = tip_shape_swatch(shape, state_.data, swatch_side);
        QImage image(swatch_side, swatch_side, QImage::Format_Grayscale8);
        for (int y = 0; y < swatch_side; ++y)
            std::copy_n(swatch.data() + y * swatch_side, swatch_side, image.scanLine(y));
        p.drawImage(cell.x() + 1, cell.y() + 1, image);
        p.setPen(shape == b.tip_shape ? Qt::red : Qt::darkGray);
        p.drawRect(cell.adjusted(0, 0, -1, -1));
    }
}

// Events other than tool tips go to QWidget. A tool tip returns true even when no button is under
// the pointer and the tip is only hidden.
bool BrushPanelFace::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    // The small buttons only show a colour: the tip names the kind kept there.
    auto* help = static_cast<QHelpEvent*>(event);
    if (const auto slot = custom_button_at(help->pos().x(), help->pos().y()))
        QToolTip::showText(help->globalPos(), text_of(kind_name(custom_brushes_.records[*slot][1])), this);
    else
        QToolTip::hideText();
    return true;
}

// The result says whether the point lay on the strip, not whether the size changed. A press on the
// strip therefore starts a drag even at the current size, while the signal comes only on a real
// change.
bool BrushPanelFace::set_size_at(QPoint at) {
    const auto size = size_strip_value(at.x(), at.y());
    if (!size || *size == state_.brush.size) return size.has_value();
    state_.brush.size = *size;
    emit size_or_shape_set();
    return true;
}

// Custom buttons are tested first, then tip cells, then the size strip, and only a press on the
// strip starts sizing. A custom brush that fails to load emits nothing.
void BrushPanelFace::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    if (const auto slot = custom_button_at(at.x(), at.y())) {
        if (load_custom_brush(custom_brushes_, *slot, state_.brush)) emit custom_brush_loaded();
        return;
    }
    if (const auto shape = tip_cell_at(at.x(), at.y())) {
        state_.brush.tip_shape = *shape;
        emit size_or_shape_set();
        return;
    }
    sizing_ = set_size_at(at);
}

void BrushPanelFace::mouseMoveEvent(QMouseEvent* event) {
    // While sizing, every move sets the size again. Points off the strip leave the size unchanged
    // but do not end the drag.
    if (sizing_) set_size_at(event->position().toPoint());
}

void BrushPanelFace::mouseReleaseEvent(QMouseEvent*) {
    sizing_ = false;
}

// ---- the panel ----

CBrushDlg1::CBrushDlg1(AppState& state, CustomBrushes& custom_brushes, QWidget* parent)
    : FloatingPanel(parent), state_(state), custom_brushes_(custom_brushes) {
    name_dialog(*this, 151);
    setWindowTitle(QStringLiteral("ブラシパネル"));
    // The list sits right of the face, so the width is face + 2 + 104 for the list + 16 for the
    // scroll bar + a 4-pixel margin.
    constexpr int list_x = brush_face_width + 2, list_width = 104, list_height = 252;
    setFixedSize(list_x + list_width + 16 + 4, brush_face_height + 2);

    face_ = new BrushPanelFace(state_, custom_brushes_, this);
    connect(face_, &BrushPanelFace::custom_brush_loaded, this, &CBrushDlg1::after_brush_change);
    connect(face_, &BrushPanelFace::size_or_shape_set, this, &CBrushDlg1::after_brush_change);

    kind_name_ = new QLabel(this);
    kind_name_->setObjectName(QString::number(dialog151::kind_name));
    kind_name_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    kind_name_->setGeometry(6, 70, 80, 18);

    // Each box writes its switch through toggle, then calls after_brush_change and emits
    // switches_changed so other panels can follow. Stamp goes through set_stamp_switch instead of
    // a plain assignment.
    const auto check = [this](int id, const char* text, QRect where, auto toggle) {
        auto* box = new QCheckBox(QString::fromUtf8(text), this);
        box->setObjectName(QString::number(id));
        box->setGeometry(where);
        connect(box, &QCheckBox::clicked, this, [this, toggle](bool on) {
            toggle(on);
            after_brush_change();
            emit switches_changed();
        });
        return box;
    };
    StrokeSwitches& s = state_.stroke_switches;
    pattern_ =
        check(dialog151::pattern_mode, "模様", QRect(6, 92, 80, 20), [&s](bool on) { s.pattern_mode = on; });
    random_ =
        check(dialog151::random_mode, "乱", QRect(6, 114, 40, 20), [&s](bool on) { s.random_mode = on; });
    stamp_ = check(dialog151::stamp_mode, "判", QRect(46, 114, 40, 20),
                   [this](bool on) { set_stamp_switch(state_.stroke_switches, on); });
    rough_ = check(dialog151::rough_mode, "雑", QRect(6, 136, 40, 20), [&s](bool on) { s.rough_mode = on; });

    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setObjectName(QString::number(dialog151::help_button));
    help->setGeometry(50, 136, 24, 22);
    connect(help, &QPushButton::clicked, this, &CBrushDlg1::show_help);

    list_ = new BrushKindList(state_, this);
    list_->setGeometry(list_x, 6, list_width, list_height);
    scroll_bar_ = new QScrollBar(Qt::Vertical, this);
    scroll_bar_->setObjectName(QString::number(dialog151::list_scroll_bar));
    scroll_bar_->setGeometry(list_x + list_width, 6, 16, list_height);
    // The range and page step are set once from the list's fixed height; a 252-pixel list gives a
    // page of 15 rows.
    scroll_bar_->setRange(0, max_list_scroll(list_->visible_rows()));
    scroll_bar_->setPageStep(list_->visible_rows());
    scroll_bar_->setSingleStep(1);
    // Two-way link: the bar drives set_scroll, and scrolled moves the bar back when the wheel or
    // follow_brush_selection scrolls the list.
    connect(scroll_bar_, &QScrollBar::valueChanged, list_, &BrushKindList::set_scroll);
    connect(list_, &BrushKindList::scrolled, scroll_bar_, &QScrollBar::setValue);
    connect(list_, &BrushKindList::position_pressed, this, &CBrushDlg1::on_position_pressed);
    // The dropped position is not used, because on_dropped stores the brush as it stands.
    connect(list_, &BrushKindList::dropped, this, [this](int, QPoint global) { on_dropped(global); });

    refresh_from_state();
}

// When choose_list_position refuses the position, nothing is rebuilt or emitted.
void CBrushDlg1::on_position_pressed(int position) {
    if (!choose_list_position(state_.brush, position)) return;
    after_brush_change();
    emit kind_chosen(state_.brush.kind);
}

// The screen point is mapped into face coordinates, and points off the face or off a custom button
// are ignored. The press that began the drag has already passed through on_position_pressed, and
// state_.brush is stored as it is now. Only the face is redrawn, because the brush itself is
// unchanged.
void CBrushDlg1::on_dropped(QPoint global) {
    const QPoint at = face_->mapFromGlobal(global);
    if (!face_->rect().contains(at)) return;
    const auto slot = custom_button_at(at.x(), at.y());
    if (!slot) return;
    store_custom_brush(custom_brushes_, *slot, state_.brush);
    face_->update();
}

void CBrushDlg1::after_brush_change() {
    // Tips are rebuilt before the redraw and the signal, so the face and any listener see the new
    // tips.
    rebuild_brush_tips(state_.brush_scratch, state_.brush, state_.data);
    refresh_from_state();
    emit brush_changed();
}

void CBrushDlg1::sync_switches() {
    const StrokeSwitches& s = state_.stroke_switches;
    pattern_->setChecked(s.pattern_mode);
    random_->setChecked(s.random_mode);
    stamp_->setChecked(s.stamp_mode);
    rough_->setChecked(s.rough_mode);
}

void CBrushDlg1::refresh_from_state() {
    kind_name_->setText(text_of(kind_name(state_.brush.kind)));
    sync_switches();
    list_->update();
    face_->update();
}

void CBrushDlg1::follow_brush_selection() {
    // scroll_to_show gives a first position that puts the mark in view, and set_scroll then clamps
    // it.
    list_->set_scroll(scroll_to_show(list_->scroll(), list_->marked_position(), list_->visible_rows()));
    refresh_from_state();
}

// The modal help dialog can change switches. Each change goes through after_brush_change and is
// passed on, and the boxes here are synced again once the dialog closes.
void CBrushDlg1::show_help() {
    CBrushDlg2 help(state_, this);
    connect(&help, &CBrushDlg2::switches_changed, this, [this] {
        after_brush_change();
        emit switches_changed();
    });
    help.exec();
    sync_switches();
}

}  // namespace tav::app
