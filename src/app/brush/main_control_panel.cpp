/*
 * Builds the main control panel. MainControlFace draws the colour square, colour boxes, bars,
 * brush preview, current colour and alpha, and the stroke mode icon, and CToolDlg1 surrounds it
 * with click-mode radios, panel buttons, pen and crayon presets, stroke and mask switches and
 * help. Presses on the face go to press_main_face, which edits the brush and palette in AppState,
 * and the change it returns decides which signals are sent. Other panels are toggled through
 * handlers given to set_panel_handler, while the brush panel is built here on first show.
 * panel_shown_ records which panels are shown and sets the buttons' checked state.
 */
#include "brush/main_control_panel.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <chrono>

#include "brush/brush_panel.hpp"
#include "brush/mask_boxes.hpp"
#include "brush/panel_bars.hpp"
#include "brush/panel_help_dialogs.hpp"
#include "brush/panel_main_face.hpp"
#include "brush/panel_switches.hpp"
#include "brush/panel_tips.hpp"
#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"
#include "shell/floating_panel.hpp"
#include "shell/rgba_image.hpp"

namespace tav::app {

namespace ids = dialog131;

namespace {

// Wait after each of the dialog's own paints before the face is redrawn once more.
constexpr int redraw_delay_ms = 500;
constexpr int face_top = main_face_top;
// The column of labels, buttons and switches starts 4 pixels right of the face.
constexpr int right_column = main_face_width + 4;

// Two overloads, one for a packed colour and one for an Rgb.
QColor colour_of(std::uint32_t packed) {
    const Rgb c = unpack_colour(packed);
    return QColor(c.red, c.green, c.blue);
}
QColor colour_of(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}
QRect rect_of(PanelRect r) {
    return QRect(r.x, r.y, r.width, r.height);
}

// Mode radios by click mode.
constexpr std::pair<int, ClickMode> mode_radios[] = {{ids::brush_mode, ClickMode::BRUSH},
                                                     {ids::drafter_mode, ClickMode::DRAFT},
                                                     {ids::magnify_mode, ClickMode::MAGNIFY},
                                                     {ids::scroll_mode, ClickMode::SCROLL},
                                                     {ids::paint_mode, ClickMode::PAINT}};

}  // namespace

// ---- the drawn face ----

MainControlFace::MainControlFace(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName("face");
    setFixedSize(main_face_width, main_face_height);
    // The face paints every pixel, so the panel behind it needs no repaint when it changes.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The square is cached and rebuilt only when the corner colours differ from the ones it was built
// from. act passes this same square to press_main_face, so a pick reads the colours that are
// drawn.
const ColourSquare& MainControlFace::square() {
    // Corners also change from outside the panel (palette reset, profile), so compare each time.
    if (!square_built_ || square_corners_ != state_.palette.corner_colour) {
        square_corners_ = state_.palette.corner_colour;
        square_ = build_colour_square(square_corners_);
        square_built_ = true;
    }
    return square_;
}

void MainControlFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const BrushSettings& b = state_.brush;

    const ColourSquare& sq = square();
    p.drawImage(ColourSquare::left, ColourSquare::top, image_of(colour_square_face(sq)));

    for (int box = 0; box < colour_box_count; ++box) {
        const PanelPoint at = colour_box_position(box);
        const QRect r(at.x, at.y, colour_box_side, colour_box_side);
        p.fillRect(r, colour_of(colour_box_value(state_.palette, box)));
        p.setPen(Qt::darkGray);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }

    // Bars are numbered from 1 to bar_count. Each is drawn as one-pixel ramp columns, with a white
    // marker at the brush's current value.
    for (int bar = 1; bar <= bar_count; ++bar) {
        const BarGeometry g = bar_geometry(bar);
        for (int offset = 0; offset < g.width; ++offset)
            p.fillRect(bar_left + offset, g.top, 1, bar_height, colour_of(bar_ramp_colour(bar, offset)));
        p.fillRect(bar_marker_x(b, bar), g.top, 1, bar_height, Qt::white);
    }

    const QRect preview = rect_of(brush_preview_rect);
    p.fillRect(preview, Qt::black);
    for (int y = 0; y < brush_preview_side; ++y)
        for (int x = 0; x < brush_preview_side; ++x)
            if (brush_preview_lit(b.size, x, y))
                p.fillRect(preview.x() + x, preview.y() + y, 1, 1, Qt::white);

    p.fillRect(rect_of(current_colour_rect), colour_of(b.current_colour()));
    // Alpha is shown as a grey of equal red, green and blue at alpha_density.
    p.fillRect(rect_of(current_alpha_rect), QColor(b.alpha_density, b.alpha_density, b.alpha_density));
    p.setPen(Qt::darkGray);
    p.drawRect(rect_of(current_colour_rect).adjusted(0, 0, -1, -1));
    p.drawRect(rect_of(current_alpha_rect).adjusted(0, 0, -1, -1));

    const QRect icon = rect_of(stroke_icon_rect);
    p.fillRect(icon, Qt::white);
    // Five rows of 16 bits, with the high bit as the leftmost column. Each set bit fills a 2×2
    // block, so the icon covers 32×10 pixels; a row of 0x8000 lights only column 0.
    const auto rows = stroke_mode_icon(b.stroke_mode);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 16; ++col)
            if ((rows[row] >> (15 - col)) & 1)
                p.fillRect(icon.x() + 2 * col, icon.y() + 2 * row, 2, 2, Qt::black);
}

// Only the left and right buttons act. held_ remembers which one for the drag, and the press
// itself acts as a non-drag.
void MainControlFace::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    held_ = event->button();
    act(event->position().toPoint(), false);
}

void MainControlFace::mouseMoveEvent(QMouseEvent* event) {
    if (held_ != Qt::NoButton) act(event->position().toPoint(), true);
}

void MainControlFace::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing a button other than the held one keeps the drag going.
    if (event->button() == held_) held_ = Qt::NoButton;
}

void MainControlFace::act(QPoint at, bool dragging) {
    const PanelButton button = held_ == Qt::RightButton ? PanelButton::right : PanelButton::left;
    const MainFaceChange change =
        press_main_face(state_.brush, state_.palette, square(), at.x(), at.y(), button, dragging);
    // One repaint, then the signals for whichever parts changed. The bar number goes out with
    // bar_set.
    if (!change.any()) return;
    update();
    if (change.bar) emit bar_set(change.bar);
    if (change.colour) emit colour_taken();
    if (change.stroke_mode) emit stroke_mode_changed();
}

// ---- the panel ----

CToolDlg1::CToolDlg1(AppState& state, CustomBrushes& custom_brushes, QWidget* parent)
    : QDialog(parent), state_(state), custom_brushes_(custom_brushes) {
    name_dialog(*this, 131);
    setWindowTitle(QStringLiteral("メインコントロール"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The seed is the clock count cast to 32 bits, keeping only its low bits.
    open_main_panel(state_, custom_brushes_,
                    static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // Tips are built before the controls, so the face's first paint has them. The timer is
    // connected after build_controls because it needs face_ to exist.
    rebuild_brush_tips(state_.brush_scratch, state_.brush, state_.data);
    build_controls();
    redraw_timer_.setSingleShot(true);
    redraw_timer_.setInterval(redraw_delay_ms);
    connect(&redraw_timer_, &QTimer::timeout, face_, qOverload<>(&QWidget::update));
    refresh_from_state();
}

// Buttons start disabled until set_panel_handler supplies a handler, and their record starts as
// not shown.
QPushButton* CToolDlg1::panel_button(int id, const char* text, QRect where) {
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    button->setObjectName(QString::number(id));
    button->setGeometry(where);
    button->setCheckable(true);
    button->setEnabled(false);
    // Checking follows the record of shown panels, not the click itself.
    connect(button, &QPushButton::clicked, this, [this, id] { toggle_panel(id); });
    panel_buttons_[id] = button;
    panel_shown_[id] = false;
    return button;
}

void CToolDlg1::build_controls() {
    const int width = right_column + 80;
    // 80 pixels for the right column beside the face; the height is the face plus the radio strip
    // above it.
    setFixedSize(width, face_top + main_face_height);

    modes_ = new QButtonGroup(this);
    const char* mode_texts[] = {"B", "D", "M", "S", "P"};
    // Each radio's group id is its control id, so idClicked hands choose_mode that id. The radios
    // sit 38 pixels apart.
    for (int i = 0; i < 5; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(mode_texts[i]), this);
        radio->setObjectName(QString::number(mode_radios[i].first));
        radio->setGeometry(4 + i * 38, 2, 36, 20);
        modes_->addButton(radio, mode_radios[i].first);
    }
    // "D" and "P" open panels that are given to this one later.
    modes_->button(ids::drafter_mode)->setEnabled(false);
    modes_->button(ids::paint_mode)->setEnabled(false);
    connect(modes_, &QButtonGroup::idClicked, this, &CToolDlg1::choose_mode);

    face_ = new MainControlFace(state_, this);
    face_->move(0, face_top);
    connect(face_, &MainControlFace::bar_set, this, &CToolDlg1::on_bar_set);
    connect(face_, &MainControlFace::colour_taken, this, &CToolDlg1::brush_changed);
    connect(face_, &MainControlFace::stroke_mode_changed, this, &CToolDlg1::brush_changed);

    const int x = right_column;
    int y = face_top + 2;
    mode_label_ = new QLabel(this);
    mode_label_->setObjectName(QString::number(ids::mode_label));
    mode_label_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    mode_label_->setAlignment(Qt::AlignCenter);
    mode_label_->setGeometry(x, y, 76, 18);
    y += 24;

    const std::pair<int, const char*> buttons[] = {{ids::layer_button, "L"},      {ids::filter_button, "F"},
                                                   {ids::brush_button, "B"},      {ids::drafter_button, "D"},
                                                   {ids::mask_button, "M"},       {ids::paint_button, "P"},
                                                   {ids::correction_button, "C"}, {ids::random_button, "R"}};
    // Eight buttons in two rows of four, 19 pixels across and 22 down.
    for (int i = 0; i < 8; ++i)
        panel_button(buttons[i].first, buttons[i].second, QRect(x + (i % 4) * 19, y + (i / 4) * 22, 18, 20));
    // Only the brush button works from the start, because this class builds the brush panel
    // itself.
    panel_buttons_[ids::brush_button]->setEnabled(true);
    y += 48;

    pen_ = new QPushButton(QStringLiteral("Pen"), this);
    pen_->setObjectName(QString::number(ids::pen_preset));
    pen_->setGeometry(x, y, 37, 22);
    connect(pen_, &QPushButton::clicked, this, [this] { load_pen(false); });
    crayon_ = new QPushButton(QStringLiteral("Cra"), this);
    crayon_->setObjectName(QString::number(ids::crayon_preset));
    crayon_->setGeometry(x + 39, y, 37, 22);
    connect(crayon_, &QPushButton::clicked, this, [this] { load_pen(true); });
    y += 28;

    // Every box is kept in checks_ by id for sync_switches. Mask invert and mask draw are
    // tristate.
    const auto check = [this](int id, const QString& text, const QString& tip, QRect where, bool tristate) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(QString::number(id));
        box->setToolTip(tip);
        box->setTristate(tristate);
        box->setGeometry(where);
        checks_[id] = box;
        return box;
    };
    // The four stroke switches carry no text; the help dialog explains them.
    check(ids::eyedropper_from_select_layer, {}, QStringLiteral("スポイトはセレクトレイヤーから"),
          QRect(x, y, 20, 20), false);
    check(ids::eyedropper_picks_alpha, {}, QStringLiteral("スポイトでアルファも拾う"),
          QRect(x + 20, y, 20, 20), false);
    check(ids::simple_line, {}, QStringLiteral("簡易ライン"), QRect(x + 40, y, 20, 20), false);
    check(ids::density_test, {}, QStringLiteral("始点終点の濃度テスト"), QRect(x + 60, y, 20, 20), false);
    y += 26;
    check(ids::mask_on, QStringLiteral("MASK ON"), QStringLiteral("マスク"), QRect(x, y, 80, 20), false);
    y += 22;
    check(ids::mask_invert, QStringLiteral("反"), QStringLiteral("マスクの反転"), QRect(x, y, 40, 20), true);
    check(ids::mask_draw, QStringLiteral("描"), QStringLiteral("マスクの描画"), QRect(x + 40, y, 40, 20),
          true);
    y += 28;

    // Three switches are plain assignments. Simple line goes through set_simple_line_mode and
    // emits line_mode_changed, and sync_switches reads it back through line_mode_on().
    connect(checks_[ids::eyedropper_from_select_layer], &QCheckBox::clicked, this,
            [this](bool on) { state_.stroke_switches.eyedropper_from_select_layer = on; });
    connect(checks_[ids::eyedropper_picks_alpha], &QCheckBox::clicked, this,
            [this](bool on) { state_.stroke_switches.eyedropper_picks_alpha = on; });
    connect(checks_[ids::simple_line], &QCheckBox::clicked, this, [this](bool on) {
        set_simple_line_mode(state_.stroke_switches, on);
        emit line_mode_changed();
    });
    connect(checks_[ids::density_test], &QCheckBox::clicked, this,
            [this](bool on) { state_.stroke_switches.start_end_density_test = on; });
    // The second callback always emits switches_changed. It repaints the face and emits
    // mask_changed only when its argument is true.
    connect_mask_switches(
        this, state_.masks, checks_[ids::mask_on], checks_[ids::mask_invert], checks_[ids::mask_draw],
        [this] { sync_switches(); },
        [this](bool shown) {
            emit switches_changed();
            if (!shown) return;
            face_->update();
            emit mask_changed();
        });

    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setObjectName(QString::number(ids::help_button));
    help->setGeometry(x, y, 24, 22);
    connect(help, &QPushButton::clicked, this, &CToolDlg1::show_help);
}

// Unknown ids and the brush button are ignored. An empty handler disables the button, and for the
// drafter and paint buttons it also disables their mode radio; for example, an empty drafter
// handler greys out "D".
void CToolDlg1::set_panel_handler(int button_id, std::function<void(bool)> handler) {
    auto it = panel_buttons_.find(button_id);
    if (it == panel_buttons_.end() || button_id == ids::brush_button) return;
    const bool usable = static_cast<bool>(handler);
    panel_handlers_[button_id] = std::move(handler);
    it->second->setEnabled(usable);
    if (button_id == ids::drafter_button) modes_->button(ids::drafter_mode)->setEnabled(usable);
    if (button_id == ids::paint_button) modes_->button(ids::paint_mode)->setEnabled(usable);
}

// The record and the check mark are set together; unknown ids are ignored.
void CToolDlg1::set_panel_shown(int button_id, bool shown) {
    auto it = panel_buttons_.find(button_id);
    if (it == panel_buttons_.end()) return;
    panel_shown_[button_id] = shown;
    it->second->setChecked(shown);
}

// Ids with no record count as not shown.
bool CToolDlg1::panel_shown(int button_id) const {
    auto it = panel_shown_.find(button_id);
    return it != panel_shown_.end() && it->second;
}

// Without a handler, the record is reset to false, which also undoes the check that Qt's click
// toggled. With a handler, the record is updated before the handler runs.
void CToolDlg1::toggle_panel(int button_id) {
    const bool show = !panel_shown(button_id);
    if (button_id == ids::brush_button) {
        toggle_brush_panel(show);
        return;
    }
    auto it = panel_handlers_.find(button_id);
    if (it == panel_handlers_.end() || !it->second) {
        set_panel_shown(button_id, false);
        return;
    }
    set_panel_shown(button_id, show);
    it->second(show);
}

// Built lazily on first use. Hiding keeps the panel, and placed_brush_panel_ makes the placement
// happen only on the first show, so later shows reopen it where it was left. raise brings it to
// the front on every show.
void CToolDlg1::toggle_brush_panel(bool show) {
    if (!brush_panel_) {
        brush_panel_ = new CBrushDlg1(state_, custom_brushes_, this);
        connect(brush_panel_, &CBrushDlg1::brush_changed, this, [this] {
            face_->update();
            emit brush_changed();
        });
        connect(brush_panel_, &CBrushDlg1::closed, this,
                [this] { set_panel_shown(ids::brush_button, false); });
        connect(brush_panel_, &CBrushDlg1::switches_changed, this, &CToolDlg1::switches_changed);
        connect(brush_panel_, &CBrushDlg1::kind_chosen, this, &CToolDlg1::kind_chosen);
        connect(brush_panel_, &CBrushDlg1::help_requested, this, &CToolDlg1::show_help);
        placed_brush_panel_ = false;
    }
    set_panel_shown(ids::brush_button, show);
    if (show) {
        brush_panel_->refresh_from_state();
        brush_panel_->show();
        if (!placed_brush_panel_) {
            // First shown just below this panel, or the nearest place no other panel covers.
            place_panel_clear_of_others(*brush_panel_,
                                        QPoint(frameGeometry().left(), frameGeometry().bottom() + 8));
            placed_brush_panel_ = true;
        }
        brush_panel_->raise();
    } else {
        brush_panel_->hide();
    }
}

void CToolDlg1::show_brush_panel() {
    // A no-op when the panel is already shown.
    if (!panel_shown(ids::brush_button)) toggle_brush_panel(true);
}

// An id with no matching radio leaves click_mode as it was, but the label and click_mode_changed
// still follow. Brush mode rebuilds the tips. A panel opened here goes through its handler with
// the record set first, and a panel with no handler stays closed.
void CToolDlg1::choose_mode(int radio_id) {
    for (const auto& [id, mode] : mode_radios) {
        if (id != radio_id) continue;
        state_.click_mode = mode;
        if (mode == ClickMode::BRUSH) rebuild_brush_tips(state_.brush_scratch, state_.brush, state_.data);
        // "D" and "P" open their panel, never close it.
        const int opens = mode == ClickMode::DRAFT   ? ids::drafter_button
                          : mode == ClickMode::PAINT ? ids::paint_button
                                                     : 0;
        if (opens && !panel_shown(opens)) {
            auto it = panel_handlers_.find(opens);
            if (it != panel_handlers_.end() && it->second) {
                set_panel_shown(opens, true);
                it->second(true);
            }
        }
    }
    mode_label_->setText(QString::fromUtf8(click_mode_label(state_.click_mode).data()));
    emit click_mode_changed();
}

void CToolDlg1::load_pen(bool crayon) {
    // A preset that fails to load changes nothing and emits nothing.
    if (!load_pen_preset(crayon ? state_.palette.crayon_preset : state_.palette.pen_preset, state_.brush))
        return;
    size_or_shape_changed();
    face_->update();
    emit brush_changed();
}

void CToolDlg1::on_bar_set(int bar) {
    // Only bar 7 rebuilds the tips. Bars 1 to 4 are also reported through
    // random_colour_bar_changed while random or stamp mode is on.
    if (bar == 7) size_or_shape_changed();
    const StrokeSwitches& s = state_.stroke_switches;
    if (bar <= 4 && (s.random_mode || s.stamp_mode)) emit random_colour_bar_changed(bar);
    emit brush_changed();
}

void CToolDlg1::size_or_shape_changed() {
    // Tips first, so the brush panel's refresh shows the new ones.
    rebuild_brush_tips(state_.brush_scratch, state_.brush, state_.data);
    if (brush_panel_) brush_panel_->refresh_from_state();
}

void CToolDlg1::sync_switches() {
    const StrokeSwitches& s = state_.stroke_switches;
    checks_[ids::eyedropper_from_select_layer]->setChecked(s.eyedropper_from_select_layer);
    checks_[ids::eyedropper_picks_alpha]->setChecked(s.eyedropper_picks_alpha);
    checks_[ids::simple_line]->setChecked(s.line_mode_on());
    checks_[ids::density_test]->setChecked(s.start_end_density_test);
    show_mask_switches(state_.masks, checks_[ids::mask_on], checks_[ids::mask_invert],
                       checks_[ids::mask_draw]);
}

void CToolDlg1::refresh_from_state() {
    // The size, the tip shape or the tip pictures may have changed behind the panel.
    rebuild_brush_tips(state_.brush_scratch, state_.brush, state_.data);
    // Only the radio matching the current mode is checked, and the exclusive group unchecks the
    // rest.
    for (const auto& [id, mode] : mode_radios)
        if (mode == state_.click_mode) modes_->button(id)->setChecked(true);
    mode_label_->setText(QString::fromUtf8(click_mode_label(state_.click_mode).data()));
    // Each preset button is enabled only while its preset can be loaded.
    pen_->setEnabled(pen_preset_loadable(state_.palette.pen_preset));
    crayon_->setEnabled(pen_preset_loadable(state_.palette.crayon_preset));
    sync_switches();
    face_->update();
    if (brush_panel_) brush_panel_->refresh_from_state();
}

void CToolDlg1::update_colour_display() {
    face_->update();
}

// The brush panel's list scrolls to the mark only when that panel exists.
void CToolDlg1::follow_brush_selection() {
    face_->update();
    if (brush_panel_) brush_panel_->follow_brush_selection();
}

// The modal help dialog relays switch, mask and line-mode changes through this panel's signals,
// and the boxes are synced again after it closes.
void CToolDlg1::show_help() {
    CToolDlg2 help(state_, this);
    connect(&help, &CToolDlg2::switches_changed, this, [this] {
        sync_switches();
        emit switches_changed();
    });
    connect(&help, &CToolDlg2::mask_changed, this, &CToolDlg1::mask_changed);
    connect(&help, &CToolDlg2::line_mode_changed, this, &CToolDlg1::line_mode_changed);
    help.exec();
    sync_switches();
}

void CToolDlg1::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The single-shot timer restarts on every paint, so the face repaints once, 500 ms after the
    // last paint.
    redraw_timer_.start();
}

void CToolDlg1::keyPressEvent(QKeyEvent* event) {
    // F1 opens help; other keys go to QDialog, where Escape reaches the empty reject.
    if (event->key() == Qt::Key_F1) {
        show_help();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The panel stays for the whole run: Escape must not hide it.
void CToolDlg1::reject() {}

}  // namespace tav::app
