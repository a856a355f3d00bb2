/*
 * Shows and edits the layer table that every part of the app shares. LayerPanelFace paints the
 * thumbnail rows, state bars, preview and paper swatches into an offscreen frame and maps mouse
 * presses, drags and double clicks to table changes through hit tests. CLayerDlg1 places that face
 * under its operation buttons, switch boxes and coordinate labels, and sends operations, help and
 * compositing through the app. Each ordinary paint schedules one delayed repaint, so the
 * thumbnails catch up with changes. Closing the panel only hides it.
 */
#include "layers/layer_panel.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "brush/main_control_panel.hpp"
#include "brush/paper_texture.hpp"
#include "image/image_window.hpp"
#include "image/view_navigation.hpp"
#include "layers/layer_dialogs.hpp"
#include "layers/layer_parameter_dialog.hpp"
#include "shell/dialog_helpers.hpp"
#include "shell/main_frame.hpp"
#include "shell/rgba_image.hpp"
#include "shell/tav0_app.hpp"

namespace tav::app {

namespace {

// After each ordinary paint, one more repaint follows this many milliseconds later.
constexpr int refresh_delay_ms = 500;
// toggle_wide switches the panel between this width and wide_width; the height stays panel_height.
constexpr int narrow_width = 245;
constexpr int wide_width = 420;
constexpr int panel_height = 446;
constexpr int text_pixel_size = 11;

QColor colour_of(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}

}  // namespace

// ---- the drawn face ----

LayerPanelFace::LayerPanelFace(CTav0App& app, QWidget* parent) : QWidget(parent), app_(app) {
    setObjectName(QString::number(dialog133::face));
    // Safe to set because every paint covers the whole face, either with a fresh frame, the last
    // frame or the window colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
    refresh_timer_.setSingleShot(true);
    refresh_timer_.setInterval(refresh_delay_ms);
    // The timer marks its own repaint so that paint does not restart the timer; each ordinary
    // paint therefore leads to exactly one delayed repaint, not an endless loop.
    connect(&refresh_timer_, &QTimer::timeout, this, [this] {
        timer_paint_ = true;
        update();
    });
}

void LayerPanelFace::paintEvent(QPaintEvent*) {
    QPainter screen(this);
    // The thumbnails read the layers, which long work may be writing meanwhile.
    if (app_.display_held()) {
        if (last_frame_.isNull())
            screen.fillRect(rect(), palette().window());
        else
            screen.drawImage(0, 0, last_frame_);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // The frame is sized in device pixels while painting stays in logical ones: at ratio 2, a 245
    // x 446 face gets a 490 x 892 image.
    last_frame_ = QImage(size() * ratio, QImage::Format_RGB32);
    last_frame_.setDevicePixelRatio(ratio);
    {
        QPainter p(&last_frame_);
        p.fillRect(rect(), palette().window());
        QFont font = screen.font();
        font.setPixelSize(text_pixel_size);
        p.setFont(font);
        paint_rows(p);
        paint_bottom(p);
    }
    screen.drawImage(0, 0, last_frame_);
    // Only ordinary paints start the timer; the timer's own paint just clears the mark.
    if (timer_paint_)
        timer_paint_ = false;
    else
        refresh_timer_.start();
}

void LayerPanelFace::paint_rows(QPainter& p) {
    const LayerTable& table = app_.state().layer_table;
    if (table.count() == 0) {
        // With no layers, the whole row area is filled with grey.
        p.fillRect(0, 0, width(), panel_rows * panel_row_height, QColor(192, 192, 192));
        return;
    }
    const BrushKind brush = app_.state().brush.kind;
    const ImageWindow* active = app_.main_frame()->active_image_window();
    // Row r shows the layer at position r + 1; layers beyond panel_rows are not drawn.
    for (int row = 0; row < table.count() && row < panel_rows; ++row) {
        const CLayer2* layer = table.layer_at(row + 1);
        // A missing layer leaves its row as plain background.
        if (!layer) continue;
        const int top = row * panel_row_height;
        const RgbaBuffer thumb = row_thumbnail(table, *layer);
        p.drawImage(0, top, thumbnail_image(thumb, false));
        p.drawImage(40, top, thumbnail_image(thumb, true));
        // The RGB thumbnail sits at x 0, the alpha thumbnail at x 40, and a 6-pixel colour strip
        // at x 82.
        p.fillRect(82, top, 6, panel_row_height, colour_of(marker_rgb(marker_colour(table, *layer, brush))));
        const RowTexts t = row_texts(table, *layer, brush);
        const auto text = [&p](int x, int y, const std::string& s) {
            p.drawText(QRect(x, y, 400, 20), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(s));
        };
        p.setPen(Qt::black);
        text(90, top, t.window_marker);
        text(102, top, t.select_marker);
        text(90, top + 20, t.mask_digit);
        text(110, top + 20, t.composite_digit);
        // The name and geometry are drawn only in the wide panel.
        if (wide_) {
            text(136, top, t.name);
            text(136, top + 20, t.geometry);
        }
        // The thumbnail the active window displays gets a frame.
        if (active && active->view().window_id == layer->layer_id) {
            p.setPen(QPen(QColor(255, 0, 0), 1));
            p.setBrush(Qt::NoBrush);
            // Channel 2 frames the alpha thumbnail at x 40; any other channel frames the RGB one
            // at x 0. A 39 x 39 rectangle with a 1-pixel pen outlines the 40-pixel thumbnail.
            p.drawRect(active->view().display_channel == 2 ? 40 : 0, top, 39, 39);
        }
    }
}

void LayerPanelFace::paint_bottom(QPainter& p) {
    const AppState& state = app_.state();
    const LayerTable& table = state.layer_table;
    // Two 39-pixel bars, at x 0 and x 41, both coloured from the table, one with the flag false
    // and one with it true.
    p.fillRect(0, state_bar_y, 39, 8, colour_of(state_bar_rgb(table, false)));
    p.fillRect(41, state_bar_y, 39, 8, colour_of(state_bar_rgb(table, true)));
    if (const auto preview = preview_thumbnail(table))
        p.drawImage(preview_x, preview_y, thumbnail_image(*preview, false));
    else
        p.fillRect(preview_x, preview_y, thumb_side, thumb_side, QColor(128, 128, 128));
    for (int i = 0; i < 6; ++i) {
        // Three columns in two rows: swatch 4 lands in column 1, row 1. Each swatch is drawn 1
        // pixel inside its cell so the 33-pixel frame fits around it.
        const int x = texture_x0 + (i % 3) * texture_cell, y = texture_y0 + (i / 3) * texture_cell;
        p.drawImage(x + 1, y + 1, image_of(paper_swatch(state.data, i)));
        if (i == state.paper.selected) {
            p.setPen(QPen(QColor(255, 0, 0), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(x, y, 33, 33);
        }
    }
}

void LayerPanelFace::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Only the left and right buttons do anything here.
    if (event->button() == Qt::LeftButton) left_press(at);
    if (event->button() == Qt::RightButton) right_press(at);
}

void LayerPanelFace::left_press(QPoint at) {
    LayerTable& table = app_.state().layer_table;
    const PanelHit hit = hit_left_button(at.x(), at.y());
    // A hit outside the table's rows gives no layer, and every case that needs a layer checks for
    // this.
    const CLayer2* layer = hit.row >= 0 && hit.row < table.count() ? table.layer_at(hit.row + 1) : nullptr;
    switch (hit.kind) {
        case PanelHit::Kind::rgb_thumbnail:
        case PanelHit::Kind::alpha_thumbnail:
            if (layer && layer->has_window())
                app_.show_layer_window(layer->layer_id, hit.kind == PanelHit::Kind::rgb_thumbnail ? 1 : 2);
            break;
        case PanelHit::Kind::mask_digit:
        case PanelHit::Kind::composite_digit:
            // A left click passes true and a right click false. A negative id means nothing
            // changed, so the app is not notified.
            if (const int id =
                    step_row_mode(table, hit.row, hit.kind == PanelHit::Kind::composite_digit, true);
                id >= 0)
                app_.layer_options_changed(id);
            break;
        case PanelHit::Kind::select_marker:
            if (layer) {
                // Selecting only changes select_id and repaints the face; the app is not told.
                table.select_id = layer->layer_id;
                update();
            }
            break;
        case PanelHit::Kind::texture:
            select_paper(app_.state().paper, app_.state().data, hit.index);
            update();
            app_.paper_swatch_chosen();
            break;
        case PanelHit::Kind::preview:
            // The drag continues in mouseMoveEvent and ends on the left button's release.
            dragging_ = true;
            pan_active_window(at);
            break;
        case PanelHit::Kind::parameters:
            // The panel's top-level window becomes the parent of the parameters dialog.
            if (layer) open_layer_parameters(app_, layer->layer_id, window());
            break;
        case PanelHit::Kind::none:
            break;
    }
}

void LayerPanelFace::right_press(QPoint at) {
    const PanelHit hit = hit_right_button(at.x(), at.y());
    if (hit.kind == PanelHit::Kind::mask_digit || hit.kind == PanelHit::Kind::composite_digit) {
        if (const int id = step_row_mode(app_.state().layer_table, hit.row,
                                         hit.kind == PanelHit::Kind::composite_digit, false);
            id >= 0)
            app_.layer_options_changed(id);
    } else if (hit.kind == PanelHit::Kind::texture) {
        select_paper(app_.state().paper, app_.state().data, hit.index);
        update();
        app_.paper_swatch_chosen();
    }
    // Any right click brings the main control panel back without taking the focus.
    if (CToolDlg1* tools = app_.tool_panel()) {
        // The attribute is set before show so that showing the panel does not take the focus.
        tools->setAttribute(Qt::WA_ShowWithoutActivating);
        tools->show();
        tools->raise();
    }
}

void LayerPanelFace::mouseMoveEvent(QMouseEvent* event) {
    // Moves outside the preview are ignored but the drag stays on, so coming back into the preview
    // resumes panning.
    if (dragging_ && in_preview(event->position().toPoint().x(), event->position().toPoint().y()))
        pan_active_window(event->position().toPoint());
}

void LayerPanelFace::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void LayerPanelFace::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A double click in the preview pans with any button; elsewhere only the left button opens a
    // layer.
    if (in_preview(at.x(), at.y())) {
        pan_active_window(at);
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    const LayerTable& table = app_.state().layer_table;
    const int row = at.y() / panel_row_height;
    // The y < 0 check is needed because integer division truncates toward zero: y = -5 gives row
    // 0.
    if (at.y() < 0 || row >= table.count() || row >= panel_rows) return;
    // Shows the window of the layer at position row + 1 in channel 0.
    app_.show_layer_window(table.order_ids[row + 1], 0);
}

void LayerPanelFace::pan_active_window(QPoint at) {
    ImageWindow* window = app_.main_frame()->active_image_window();
    if (!window) return;
    const CBitmapView& view = window->view();
    // The preview point is mapped into window coordinates, starting from the view's current
    // origin. The view is then centred on it and the scroll range follows.
    const Point p =
        preview_point_in_window(app_.state().layer_table, at.x(), at.y(), {view.origin_x, view.origin_y});
    centre_on(window->view(), p.x, p.y, window->viewport()->width(), window->viewport()->height());
    window->update_scroll_range();
}

// ---- the panel ----

CLayerDlg1::CLayerDlg1(CTav0App& app, QWidget* parent) : QDialog(parent), app_(app) {
    name_dialog(*this, 133);
    setWindowTitle(QStringLiteral("レイヤーパネル"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    face_ = new LayerPanelFace(app_, this);

    const auto button = [this](int id, const char* text, QRect where) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::number(id));
        b->setGeometry(where);
        return b;
    };
    // The captions below line up with these pairs by index.
    const std::pair<int, LayerOperation> operations[] = {
        {dialog133::remove_button, LayerOperation::remove},
        {dialog133::insert_button, LayerOperation::insert},
        {dialog133::copy_button, LayerOperation::copy},
        {dialog133::move_button, LayerOperation::move},
        {dialog133::add_button, LayerOperation::add},
        {dialog133::exchange_button, LayerOperation::exchange}};
    const char* captions[] = {"DEL", "INS", "COPY", "MOVE", "ADD", "CHNG"};
    for (int i = 0; i < 6; ++i) {
        // Buttons are spaced 41 pixels apart along y 422: the sixth, i = 5, starts at x 205.
        QPushButton* b = button(operations[i].first, captions[i], QRect(i * 41, 422, 40, 22));
        // Each button captures its own operation by value.
        connect(b, &QPushButton::clicked, this, [this, op = operations[i].second] { run_operation(op); });
    }
    connect(button(dialog133::more_button, ">>", QRect(200, 331, 40, 18)), &QPushButton::clicked, this,
            &CLayerDlg1::toggle_wide);
    connect(button(dialog133::help_button, "?", QRect(176, 331, 22, 18)), &QPushButton::clicked, this,
            &CLayerDlg1::open_help);

    const auto check = [this](int id, const QString& text, QRect where, bool tristate) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(QString::number(id));
        box->setTristate(tristate);
        box->setGeometry(where);
        return box;
    };
    composite_box_ =
        check(dialog133::composite_on, QStringLiteral("合成ＯＮ"), QRect(44, 350, 94, 20), false);
    rgb_box_ = check(dialog133::rgb_paint, QStringLiteral("RGB"), QRect(44, 372, 94, 20), true);
    alpha_box_ = check(dialog133::alpha_paint, QStringLiteral("alpha"), QRect(44, 394, 94, 20), true);
    connect(composite_box_, &QCheckBox::clicked, this, &CLayerDlg1::operate_composite_switch);
    connect(rgb_box_, &QCheckBox::clicked, this, [this] { on_write_enable_clicked(false); });
    connect(alpha_box_, &QCheckBox::clicked, this, [this] { on_write_enable_clicked(true); });

    x_text_ = new QLabel(this);
    x_text_->setObjectName(QString::number(dialog133::x_text));
    x_text_->setGeometry(0, 331, 84, 18);
    y_text_ = new QLabel(this);
    y_text_->setObjectName(QString::number(dialog133::y_text));
    y_text_->setGeometry(86, 331, 88, 18);

    // Opening state: compositing off and both writes on, the boxes showing that they do not apply.
    LayerTable& table = app_.state().layer_table;
    // This runs on every construction, and it writes to the shared table itself, not just to the
    // boxes.
    table.rgb_paint = table.alpha_paint = 1;
    show_switches();
    // Flips wide_ once, which gives the panel its first size and face geometry.
    toggle_wide();
}

void CLayerDlg1::toggle_wide() {
    wide_ = !wide_;
    setFixedSize(wide_ ? wide_width : narrow_width, panel_height);
    // The face covers the whole dialog and is lowered, so the buttons and boxes stay above it and
    // get their clicks.
    face_->setGeometry(rect());
    face_->lower();
    face_->set_wide(wide_);
}

void CLayerDlg1::redraw() {
    show_switches();
    face_->update();
}

void CLayerDlg1::show_switches() {
    const LayerTable& table = app_.state().layer_table;
    composite_box_->setCheckState(table.composite_on ? Qt::Checked : Qt::Unchecked);
    // With compositing off, both write boxes show partial whatever their values are.
    if (table.composite_on) {
        rgb_box_->setCheckState(table.rgb_paint ? Qt::Checked : Qt::Unchecked);
        alpha_box_->setCheckState(table.alpha_paint ? Qt::Checked : Qt::Unchecked);
    } else {
        rgb_box_->setCheckState(Qt::PartiallyChecked);
        alpha_box_->setCheckState(Qt::PartiallyChecked);
    }
}

void CLayerDlg1::set_coordinates(int x, int y) {
    // When no text comes back, the label keeps its previous text.
    if (const auto t = coordinate_text("x:", x)) x_text_->setText(QString::fromStdString(*t));
    if (const auto t = coordinate_text(" y:", y)) y_text_->setText(QString::fromStdString(*t));
}

void CLayerDlg1::operate_composite_switch() {
    const LayerTable& table = app_.state().layer_table;
    // Asks for the opposite of the current setting. With no layers the switch is left as it is and
    // only the boxes are redrawn.
    if (table.count() > 0) app_.set_compositing(table.composite_on == 0);
    redraw();
}

void CLayerDlg1::on_write_enable_clicked(bool alpha) {
    toggle_write_enable(app_.state().layer_table, alpha);
    redraw();
}

void CLayerDlg1::run_operation(LayerOperation op) {
    LayerTable& table = app_.state().layer_table;
    // An operation that is not allowed just returns, with no dialog.
    if (!layer_operation_allowed(table, op)) return;
    // pending_ is set only while the confirmation is open, and is cleared whatever the answer
    // before the operation runs.
    pending_ = op;
    const bool accepted = confirm_layer_operation(app_.state(), op, this);
    pending_ = LayerOperation::none;
    if (accepted) app_.perform_layer_operation(op);
}

void CLayerDlg1::open_help() {
    // The help dialog works on copies; cancelling it leaves the table as it was.
    CLayerDlg2 dialog(app_.state().layer_table, app_.state().data, this);
    if (dialog.exec() != QDialog::Accepted) return;
    LayerTable& table = app_.state().layer_table;
    table.rgb_paint = dialog.rgb_paint();
    table.alpha_paint = dialog.alpha_paint();
    // Compositing goes through operate_composite_switch, so with no layers a changed switch in the
    // help dialog has no effect.
    if (dialog.composite_on() != table.composite_on) operate_composite_switch();
    redraw();
}

void CLayerDlg1::closeEvent(QCloseEvent* event) {
    // Closing only hides the panel; it keeps its state and can be shown again.
    event->ignore();
    hide();
}

void CLayerDlg1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Listeners hear both showing and hiding, after the base class has handled the event.
    emit shown_changed(true);
}

void CLayerDlg1::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    emit shown_changed(false);
}

}  // namespace tav::app
