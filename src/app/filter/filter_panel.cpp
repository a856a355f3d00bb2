/*
 * Builds the filter panel (dialog 148) and its help dialog (161). FilterPanelFace paints the test
 * screen, the nine weights and the divisor, the base colour windows and the strength bar from the
 * shared AppState on every paint. It turns clicks into filter_panel_click or filter_bar_drag calls
 * and reports what changed by signal. CFilterDlg1 owns the FilterTestResult that the face reads by
 * reference, and recomputes it when the numbers, options or strength change. It keeps its check
 * boxes in step with state_.filter through sync_checks, and its buttons load presets, toggle the
 * test or ask the owner through run_requested to run the filter.
 */
#include "filter/filter_panel.hpp"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "brush/panel_bars.hpp"
#include "filter/filter_panel_face.hpp"
#include "filter/filter_presets.hpp"
#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"
#include "shell/ok_dialog.hpp"
#include "shell/rgba_image.hpp"

namespace tav::app {

namespace {

// Quiet time after the panel's last paint before on_timer turns the test display on.
constexpr int redraw_delay_ms = 500;
// Fixed size of the drawn face; every control below it is placed from face_height down.
constexpr int face_width = 252, face_height = 82;
using G = FilterPanelGeometry;

// Turns a corner-to-corner Rect into Qt's origin-and-size form: {10, 20, 40, 30} gives QRect(10,
// 20, 30, 10).
QRect rect_of(Rect r) {
    return QRect(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}
// Colour parts are clamped to a byte before they reach QColor: 300 becomes 255 and -5 becomes 0.
int byte_of(int v) {
    return std::clamp(v, 0, 255);
}

// Shown by confirm_test_run; the test run is requested only if the user accepts it.
const char* const test_run_message =
    "実行結果を見るテスト。\n実際にレイヤーへ描画しません。\nFIXしてから使い、実行後UNDOすること。\n"
    "縮小時では、処理をはぶくのでやや高速。\n";

// The option boxes and the flag each toggles; "紙質" alone leaves the test alone.
struct OptionBox {
    // Control id, also given to the box as its objectName.
    int id;
    const char* text;
    // Pointer to the FilterSettings member the box mirrors: sync_checks reads through it and a
    // click writes through it.
    bool FilterSettings::*flag;
};
constexpr OptionBox option_boxes[] = {
    {dialog148::invert, "反転", &FilterSettings::invert},
    {dialog148::fold, "option", &FilterSettings::fold},
    {dialog148::double_samples, "opt2", &FilterSettings::double_samples},
    {dialog148::grey, "Grey", &FilterSettings::grey},
    {dialog148::own_base, "地色", &FilterSettings::own_base},
    {dialog148::alpha_ref, "alpha参照", &FilterSettings::alpha_ref},
    {dialog148::paper, "紙質", &FilterSettings::paper},
};

}  // namespace

// ---- the drawn face ----

FilterPanelFace::FilterPanelFace(AppState& state, const FilterTestResult& result, QWidget* parent)
    : QWidget(parent), state_(state), result_(result) {
    setObjectName(QString::number(dialog148::face));
    setFixedSize(face_width, face_height);
    // paintEvent fills the whole face first, so Qt need not clear it beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FilterPanelFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // Every paint draws from the current state_ and result_, so any change needs only update().
    paint_test_screen(p);
    paint_numbers(p);
    paint_colour(p);
    paint_bar(p);
}

void FilterPanelFace::paint_test_screen(QPainter& p) {
    p.drawImage(G::test_screen.x0, G::test_screen.y0,
                image_of(filter_test_screen(state_.filter, state_.data, result_)));
}

void FilterPanelFace::paint_numbers(QPainter& p) {
    QFont font(QStringLiteral("monospace"));
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::black);
    const FilterSettings& s = state_.filter;
    // The weights are stored row by row: row 1, column 2 reads weights[5].
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawText(QRect(G::weight_text_x[col], G::weight_text_y[row], 24, 18),
                       Qt::AlignLeft | Qt::AlignVCenter, QString::number(s.weights[row * 3 + col]));
    p.drawText(QRect(G::divisor_text_x, G::divisor_text_y, 38, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QString::number(s.divisor));
    // Grey frames go round the three weight columns and the divisor box, after the text is drawn.
    p.setPen(Qt::gray);
    for (int col = 0; col < 3; ++col) p.drawRect(66 + 25 * col, 1, 23, 58);
    p.drawRect(146, 41, 38, 18);
}

void FilterPanelFace::paint_colour(QPainter& p) {
    const auto& base = state_.filter.base;
    p.fillRect(rect_of(G::base_rgb_window), QColor(byte_of(base[0]), byte_of(base[1]), byte_of(base[2])));
    const int a = byte_of(base[3]);
    p.fillRect(rect_of(G::base_alpha_window), QColor(a, a, a));
}

void FilterPanelFace::paint_bar(QPainter& p) {
    // The main panel's bar 6 ramp.
    for (int k = 0; k < G::bar_width; ++k) {
        // Bar 6's ramp is drawn one pixel column at a time, G::bar_width columns in all.
        const Rgb c = bar_ramp_colour(6, k);
        p.fillRect(G::bar_x + k, G::bar_y, 1, G::bar_height, QColor(c.red, c.green, c.blue));
    }
    const int value = bar_shown_value(state_.brush, 6);
    // The marker sits at a quarter of the shown value: a value of 512 puts it 128 pixels right of
    // G::bar_x.
    p.fillRect(G::bar_x + value / 4, G::bar_y, 1, G::bar_height, Qt::white);
}

void FilterPanelFace::click(QMouseEvent* event, bool double_click) {
    const QPoint at = event->position().toPoint();
    // Any button but the right one counts as left here; the callers pass only left and right
    // presses.
    const FilterButton button = event->button() == Qt::RightButton ? FilterButton::right : FilterButton::left;
    const FilterPanelChange change =
        filter_panel_click(state_.filter, state_.brush, at.x(), at.y(), button, double_click);
    // numbers_changed makes the panel recompute the test result, which also repaints the face, so
    // test_view_changed is sent only when no recompute follows.
    if (change.numbers)
        emit numbers_changed();
    else if (change.test)
        emit test_view_changed();
    if (change.colour) emit colour_changed();
    if (change.bar) emit strength_changed();
    update();
}

void FilterPanelFace::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A left press that filter_bar_drag accepts as starting on the bar begins a drag and is not
    // treated as a click.
    if (event->button() == Qt::LeftButton && filter_bar_drag(state_.brush, at.x(), at.y(), true)) {
        dragging_bar_ = true;
        emit strength_changed();
        update();
        return;
    }
    // A double click reaches click twice: Qt first delivers its opening press here, then
    // mouseDoubleClickEvent passes it again with double_click set.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) click(event, false);
}

void FilterPanelFace::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) click(event, true);
}

void FilterPanelFace::mouseMoveEvent(QMouseEvent* event) {
    // Moves count only between a press that started on the bar and the left release.
    if (!dragging_bar_) return;
    const QPoint at = event->position().toPoint();
    // Passing false continues the drag begun at the press; the strength is reported only when the
    // call returns true.
    if (filter_bar_drag(state_.brush, at.x(), at.y(), false)) {
        emit strength_changed();
        update();
    }
}

void FilterPanelFace::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_bar_ = false;
}

// ---- 148 ----

CFilterDlg1::CFilterDlg1(AppState& state, QWidget* parent) : FloatingPanel(parent), state_(state) {
    name_dialog(*this, 148);
    setWindowTitle(QStringLiteral("フィルターパネル"));
    // Options are reset before the boxes are built, so the sync_checks call at the end of
    // build_controls shows the reset values.
    reset_filter_options(state_.filter);
    build_controls();
    // Single-shot, and paintEvent restarts it, so it fires only once paints have stopped for
    // redraw_delay_ms.
    redraw_timer_.setSingleShot(true);
    redraw_timer_.setInterval(redraw_delay_ms);
    connect(&redraw_timer_, &QTimer::timeout, this, &CFilterDlg1::on_timer);
    // Runs after build_controls, because recompute_test repaints face_, which does not exist
    // before that.
    recompute_test();
}

void CFilterDlg1::build_controls() {
    // The face keeps a reference to result_, so it sees each recompute without being told.
    face_ = new FilterPanelFace(state_, result_, this);
    face_->move(0, 0);
    connect(face_, &FilterPanelFace::numbers_changed, this, &CFilterDlg1::recompute_test);
    // A change to the test view needs only a repaint of the face; the result stays as computed.
    connect(face_, &FilterPanelFace::test_view_changed, face_, qOverload<>(&QWidget::update));
    // The test uses colours taken from state_.brush, which the bar changes, so the result is
    // recomputed before the owner is told.
    connect(face_, &FilterPanelFace::strength_changed, this, [this] {
        recompute_test();
        emit strength_changed();
    });

    constexpr int top = face_height + 4, button_w = 60, row_h = 24;
    for (int preset = 0; preset < filter_preset_count; ++preset) {
        const std::string_view label = filter_preset_label(preset);
        auto* b =
            new QPushButton(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())), this);
        b->setObjectName(QString::number(first_filter_preset_id + preset));
        // Four buttons to a row: preset 5 sits in column 1 of row 1, at x = 2 + 62 = 64 and y = 86
        // + 24 = 110.
        b->setGeometry(2 + (preset % 4) * (button_w + 2), top + (preset / 4) * row_h, button_w, row_h - 2);
        connect(b, &QPushButton::clicked, this, [this, preset] { load_preset(preset); });
    }

    // Room is left for two rows of preset buttons; with top at 86 the boxes start at 136.
    const int checks_top = top + 2 * row_h + 2;
    std::vector<QCheckBox*> boxes;
    auto* test = new QCheckBox(QStringLiteral("TEST"), this);
    test->setObjectName(QString::number(dialog148::test_on));
    // clicked fires only on user input, so the setChecked calls in sync_checks never toggle the
    // test again.
    connect(test, &QCheckBox::clicked, this, &CFilterDlg1::toggle_test);
    checks_[dialog148::test_on] = test;
    boxes.push_back(test);
    for (const OptionBox& box : option_boxes) {
        auto* check = new QCheckBox(QString::fromUtf8(box.text), this);
        check->setObjectName(QString::number(box.id));
        bool FilterSettings::*flag = box.flag;
        const bool paper = box.id == dialog148::paper;
        // The lambda captures the member pointer, so one handler serves every option box.
        connect(check, &QCheckBox::clicked, this, [this, flag, paper](bool on) {
            state_.filter.*flag = on;
            if (!paper) recompute_test();
        });
        checks_[box.id] = check;
        boxes.push_back(check);
    }
    // Four columns, each as wide as its widest label in the font in use.
    constexpr int columns = 4, column_gap = 4;
    // Boxes fill the columns row by row: the test box and the seven options make two rows of four,
    // and box 5 lands in column 1 of row 1.
    int column_w[columns] = {};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        column_w[i % columns] = std::max(column_w[i % columns], boxes[i]->sizeHint().width());
    // Only the first column's start is given; each later column starts past the widest box of the
    // one before it, plus the gap.
    int column_x[columns] = {4};
    for (int c = 1; c < columns; ++c) column_x[c] = column_x[c - 1] + column_w[c - 1] + column_gap;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setGeometry(column_x[i % columns], checks_top + static_cast<int>(i / columns) * 22,
                              column_w[i % columns], 20);

    // Leaves two 22-pixel rows for the boxes and a small margin: 136 + 48 = 184.
    const int buttons_top = checks_top + 48;
    const auto button = [this, buttons_top](int id, const char* text, int x, int w, auto action) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::number(id));
        b->setGeometry(x, buttons_top, w, 24);
        connect(b, &QPushButton::clicked, this, action);
    };
    button(dialog148::run_button, "実行", 4, 80, [this] { emit run_requested(false); });
    button(dialog148::test_button, "TES", 88, 50, [this] { confirm_test_run(); });
    button(dialog148::help_button, "?", 222, 28, [this] { show_help(); });
    // As wide as the face or the box columns, whichever is wider, and 28 pixels taller than the
    // button row's top, 212 in all.
    setFixedSize(std::max(face_width, column_x[columns - 1] + column_w[columns - 1] + 4), buttons_top + 28);
    sync_checks();
}

void CFilterDlg1::recompute_test() {
    compute_filter_test(state_.filter, filter_colours(state_.brush), state_.data, result_);
    face_->update();
}

void CFilterDlg1::redraw() {
    // The boxes are synced first, so the flags shown match the settings the recompute uses.
    sync_checks();
    recompute_test();
}

// The preset also turns the test display on.
void CFilterDlg1::load_preset(int preset) {
    // The preset rewrites state_.filter, so both the boxes and the test result are refreshed from
    // it.
    apply_filter_preset(state_.filter, preset);
    sync_checks();
    recompute_test();
}

void CFilterDlg1::toggle_test() {
    // Flipped from the setting, not from the box's own state; sync_checks then makes the box
    // agree.
    state_.filter.test_on = !state_.filter.test_on;
    sync_checks();
    recompute_test();
}

void CFilterDlg1::confirm_test_run() {
    if (confirm(QString::fromUtf8(test_run_message), this)) emit run_requested(true);
}

void CFilterDlg1::sync_checks() {
    checks_[dialog148::test_on]->setChecked(state_.filter.test_on);
    for (const OptionBox& box : option_boxes) checks_[box.id]->setChecked(state_.filter.*box.flag);
}

void CFilterDlg1::on_timer() {
    // When the timer fires, the test display is turned on if it was off, and its box is updated to
    // show that.
    if (!state_.filter.test_on) {
        state_.filter.test_on = true;
        sync_checks();
    }
    face_->update();
}

void CFilterDlg1::show_help() {
    // Runs the help modally; it is destroyed when show_help returns.
    CFilterDlg2 help(this);
    help.exec();
}

void CFilterDlg1::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    redraw_timer_.start();
}

// ---- 161 ----

CFilterDlg2::CFilterDlg2(QWidget* parent) : QDialog(parent) {
    name_dialog(*this, 161);
    setWindowTitle(QStringLiteral("簡易ヘルプ"));
    auto* layout = new QVBoxLayout(this);
    for (const char* line :
         {"フィルターと、\nぼこぼこ筆の効果の設定をします。",
          "数字：左クリックで＋１、右クリックで－１、ダブルクリックで５ずつ変わります。",
          "TEST：左上の画面に、フィルターの結果を表示します。画面をクリックするとアルファ表示。",
          "反転：元の色を反転してからフィルターをかけます。",
          "option：２５５を超えた値と０未満の値を折り返します。",
          "opt2：ぼこぼこ筆で、紙質の値を２倍にします。", "Grey：灰色にしてからフィルターをかけます。",
          "地色：色の窓の代わりに、元の色にフィルターの値を足します。",
          "alpha参照：アルファデータを元に、RGBにフィルターをかけます。",
          "紙質：実行で、レイヤーパネルで選んだ紙質感を使います。",
          "紫のバー：効果の強さ（メインコントロールのバー６と同じ）。",
          "色の窓：クリックすると、現在の色を基準の色にします。"})
        layout->addWidget(new QLabel(QString::fromUtf8(line), this));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

}  // namespace tav::app
