/*
 * Builds and drives the drafter panel (dialog 150): six operation radios, the option boxes, the
 * buttons, and four coordinate boxes whose texts and coloured bars are computed from `AppState`.
 * Clicks write into `state_.drafter` through the option helpers, and `sync` then pushes the whole
 * state back into the controls. Running, origin changes and whole-picture requests leave as
 * signals for the application to carry out. `redraw_texts` fills the boxes and bars, and it runs
 * on state changes, on pointer moves, and through a half-second single-shot timer after repaints.
 */
#include "drafter/drafter_panel.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "drafter/copy_options.hpp"
#include "drafter/draft_coordinates_dialog.hpp"
#include "drafter/drafter_indicators.hpp"
#include "drafter/drafter_texts.hpp"
#include "drafter/vanishing_options.hpp"
#include "drafter/vanishing_point_dialog.hpp"
#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"
#include "shell/ok_dialog.hpp"

namespace tav::app {

namespace {

using namespace dialog150;

// Shown by `confirm` before a test run; `run_requested(true)` is sent only if it is confirmed.
const char* const test_question =
    "実行結果を見るテスト。\n実際にレイヤーへ描画しません。\nFIXしてから使い、実行後UNDOすること。\n"
    "縮小時では、処理をはぶくのでやや高速。\n";

const char* const origin_question =
    "コピー先移動値を、セレクトレイヤーの原点に設定。\nその後は、\n移動した原点を起点にレイヤーが合成されます"
    "。\n"
    "原点変更は、\n「レイヤーパネル」のファイル名クリックでも可。\n原点変更後、コピー元／移動値は、\n"
    "自動的にリセットされます。";

const char* const help_text =
    "ドラフターモード（メインコントロールの「D」）で、画像ウィンドウをドラッグして範囲を指定し、\n"
    "BOXFILL、GRABOX、FILTER、LINE、FOG、BUMP を選んで「実行」します。\n"
    "「すぐ実行」がONなら、範囲を指定したとたんに実行します。\n\n"
    "座標ボックスの下のバーの色：\n"
    "  緑　　準備ができています。\n"
    "  黄　　フレアなどのオプションが効きます。\n"
    "  赤　　範囲が空、または設定が足りません。\n"
    "  暗い赤　この組み合わせでは使えません。\n"
    "  灰色　使われていません。\n\n"
    "複写：範囲をコピー元に固定し、次に指定した範囲へコピー筆で写します（等比／固定／回転／変形）。\n"
    "パース：クリックで箱を描いて消失点を決めます（「消失点」の「やりかた」を参照）。";

// One option box: its control id, its label and its place on the panel.
struct Check {
    int id;
    const char* text;
    QRect at;
};

// Panel layout: options on the left, the four coordinate boxes on the right.
constexpr int box_left = 214;

}  // namespace

IndicatorFrame::IndicatorFrame(QWidget* parent) : QWidget(parent) {}

void IndicatorFrame::set_colour(QColor colour) {
    // An unchanged colour schedules no repaint, so redrawing the texts over and over costs no
    // frame repaints.
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void IndicatorFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The bar is a 99×3 strip near the bottom of the 58-pixel-high box.
    p.fillRect(QRect(3, 52, 99, 3), colour_);
}

CDraftDlg1::CDraftDlg1(AppState& state, QWidget* parent) : FloatingPanel(parent), state_(state) {
    name_dialog(*this, 150);
    setWindowTitle(QStringLiteral("ドラフターパネル"));
    build();
    redraw_timer_.setSingleShot(true);
    // One redraw of the texts 500 ms after a repaint, started in `paintEvent`.
    redraw_timer_.setInterval(500);
    connect(&redraw_timer_, &QTimer::timeout, this, &CDraftDlg1::redraw_texts);
    // Each new panel starts on BOXFILL, set before `sync` so the matching radio comes up checked.
    state_.drafter.operation = DraftOperation::boxfill;
    sync();
}

void CDraftDlg1::build() {
    // The width leaves room for the coordinate boxes, which start at x = 214 and are 106 wide.
    setFixedSize(box_left + 112, 330);
    operations_ = new QButtonGroup(this);
    const std::pair<int, const char*> radios[] = {{boxfill, "BOXFILL"}, {grabox, "GRABOX"},
                                                  {filter, "FILTER"},   {line, "LINE"},
                                                  {fog, "FOG"},         {bump, "BUMP"}};
    for (int i = 0; i < 6; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(radios[i].second), this);
        radio->setObjectName(QString::number(radios[i].first));
        // The radios sit in two columns of three rows; for example, i = 3 (LINE) lands at (102,
        // 24).
        radio->setGeometry(6 + (i % 2) * 96, 4 + (i / 2) * 20, 94, 20);
        // The group id is the control id, so `idClicked` delivers the control id to
        // `operation_chosen`.
        operations_->addButton(radio, radios[i].first);
    }
    connect(operations_, &QButtonGroup::idClicked, this, &CDraftDlg1::operation_chosen);

    const auto button = [this](int id, const char* text, QRect at, auto slot) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::number(id));
        b->setGeometry(at);
        // Without auto-default, pressing Enter in the panel does not trigger Run or any other
        // button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    button(run_button, "実行", QRect(6, 68, 60, 24), [this] { emit run_requested(false); });
    button(test_button, "TEST", QRect(68, 68, 50, 24), [this] { ask_test_run(); });

    const Check checks[] = {
        {run_at_once, "すぐ実行", QRect(122, 70, 90, 20)},
        {alpha_flare, "alphaﾌﾚｱ", QRect(6, 98, 100, 20)},
        {circle_flare, "円ﾌﾚｱ", QRect(108, 98, 100, 20)},
        {square_flare, "角ﾌﾚｱ", QRect(6, 118, 100, 20)},
        {corrected_flare, "補正ﾌﾚｱ", QRect(108, 118, 100, 20)},
        {square, "正方形", QRect(6, 138, 100, 20)},
        {duplicate, "複写", QRect(6, 166, 64, 20)},
        {proportional, "等比", QRect(72, 166, 64, 20)},
        {fixed, "固定", QRect(138, 166, 64, 20)},
        {rotate, "回転", QRect(6, 186, 64, 20)},
        {transform, "変形", QRect(72, 186, 64, 20)},
        {mirror_x, "X", QRect(138, 186, 36, 20)},
        {mirror_y, "Y", QRect(174, 186, 36, 20)},
        {point_fix, "点固定", QRect(6, 214, 80, 20)},
        {point_reference, "点参照", QRect(88, 214, 80, 20)},
        {point1, "1", QRect(6, 234, 40, 20)},
        {point2, "2", QRect(48, 234, 40, 20)},
        {point3, "3", QRect(90, 234, 40, 20)},
        {perspective, "ﾊﾟｰｽ", QRect(136, 234, 70, 20)},
    };
    for (const Check& c : checks) {
        auto* box = new QCheckBox(QString::fromUtf8(c.text), this);
        box->setObjectName(QString::number(c.id));
        box->setGeometry(c.at);
        // The three point boxes are tristate and run `choose_point` regardless of the state they
        // were clicked to. `sync` then sets each one to plain checked or unchecked from
        // `point_choice`.
        const bool three_state = c.id == point1 || c.id == point2 || c.id == point3;
        box->setTristate(three_state);
        checks_[c.id] = box;
        if (three_state)
            connect(box, &QCheckBox::clicked, this, [this, id = c.id] { choose_point(id); });
        else
            connect(box, &QCheckBox::clicked, this, [this, id = c.id](bool on) { option_clicked(id, on); });
    }
    button(vanishing_points, "消失点", QRect(6, 260, 66, 24), [this] { open_perspective(); });
    button(origin_change, "原点変更", QRect(74, 260, 70, 24), [this] { ask_origin_change(); });
    // This zeroes the move value and redraws the texts, but emits no `range_changed`.
    button(same_place, "同位置", QRect(146, 260, 62, 24), [this] {
        state_.copy_source.move_value = {0, 0};
        redraw_texts();
    });
    button(whole_picture, "全画面", QRect(6, 288, 66, 24), [this] { emit whole_picture_requested(); });
    button(coordinates, "座標", QRect(74, 288, 70, 24), [this] { open_coordinates(); });
    button(help_button, "?", QRect(146, 288, 30, 24), [this] { show_help(); });

    // The four coordinate boxes, each with its texts; 1209..1211 carry the indicator bars.
    const int boxes[] = {pointer_box, range_box, copy_box, perspective_box};
    // A zero entry means no text for that slot; the range box has only two.
    const int box_texts[4][3] = {{pointer_text, pointer_in_window_text, scroll_text},
                                 {range_start_text, range_size_text, 0},
                                 {copy_start_text, copy_label, copy_end_text},
                                 {point1_text, point2_text, point3_text}};
    for (int b = 0; b < 4; ++b) {
        QWidget* frame = nullptr;
        // The pointer box is given the window colour so its bar blends in. It is left out of
        // `frames_`, so `redraw_texts` never recolours it.
        if (boxes[b] == pointer_box) {
            frame = new IndicatorFrame(this);
            static_cast<IndicatorFrame*>(frame)->set_colour(palette().color(QPalette::Window));
        } else {
            auto* indicator = new IndicatorFrame(this);
            frames_[boxes[b]] = indicator;
            frame = indicator;
        }
        frame->setObjectName(QString::number(boxes[b]));
        // The boxes are stacked 80 pixels apart; for example, b = 2 (the copy box) starts at y =
        // 164.
        frame->setGeometry(box_left, 4 + b * 80, 106, 58);
        for (int t = 0; t < 3; ++t) {
            if (!box_texts[b][t]) continue;
            auto* text = new QLabel(frame);
            text->setObjectName(QString::number(box_texts[b][t]));
            // Each text takes a 16-pixel row, at y = 2, 18 and 34.
            text->setGeometry(3, 2 + t * 16, 102, 16);
            QFont mono = text->font();
            mono.setStyleHint(QFont::Monospace);
            mono.setFamily(QStringLiteral("monospace"));
            mono.setPointSizeF(mono.pointSizeF() * 0.85);
            text->setFont(mono);
            texts_[box_texts[b][t]] = text;
        }
    }
}

void CDraftDlg1::sync() {
    const DrafterState& d = state_.drafter;
    const std::pair<int, bool> values[] = {
        {run_at_once, d.run_at_once},
        {alpha_flare, d.alpha_flare},
        {circle_flare, d.circle_flare},
        {square_flare, d.square_flare},
        {corrected_flare, d.corrected_flare},
        {square, d.square},
        {duplicate, d.duplicate},
        {proportional, d.proportional},
        {fixed, d.fixed},
        {rotate, d.rotate},
        {transform, d.transform},
        {mirror_x, d.mirror_x < 0},
        {mirror_y, d.mirror_y < 0},
        {point_fix, d.point_fix},
        {point_reference, d.point_reference},
        {perspective, d.perspective_mode},
    };
    // `setChecked` does not emit `clicked`, so syncing never re-runs `option_clicked`.
    for (const auto& [id, on] : values) checks_[id]->setChecked(on);
    const int points[] = {point1, point2, point3};
    for (int i = 0; i < 3; ++i)
        checks_[points[i]]->setCheckState(d.point_choice == i + 1 ? Qt::Checked : Qt::Unchecked);
    const int operation_ids[] = {boxfill, grabox, filter, line, fog, bump};
    // The enum's integer value indexes this array, so its order must match the enum, the radio
    // list in `build`, and `operation_chosen`.
    operations_->button(operation_ids[static_cast<int>(d.operation)])->setChecked(true);
    redraw_texts();
}

void CDraftDlg1::show_pointer(Point pointer, Point window_pointer, Point scroll) {
    pointer_[0] = pointer.x, pointer_[1] = pointer.y;
    pointer_[2] = window_pointer.x, pointer_[3] = window_pointer.y;
    pointer_[4] = scroll.x, pointer_[5] = scroll.y;
    // Until the first pointer move, the three pointer texts stay blank.
    pointer_known_ = true;
    // While the panel is hidden the values are only stored; they show at the next redraw after it
    // is shown again.
    if (isVisible()) redraw_texts();
}

void CDraftDlg1::redraw_texts() {
    // Hidden panels are skipped; `show_drafter_panel` calls `sync`, and with it this redraw,
    // before showing.
    if (!isVisible()) return;
    DrafterTextInput input;
    input.pointer = {pointer_[0], pointer_[1]};
    input.scroll = {pointer_[4], pointer_[5]};
    input.invalid_points = invalid_vanishing_points(state_);
    const DrafterTexts t = drafter_texts(state_, input);
    const int ids[] = {
        pointer_text,    pointer_in_window_text, scroll_text, range_start_text, range_size_text,
        copy_start_text, copy_end_text,          copy_label,  point1_text,      point2_text,
        point3_text};
    for (const int id : ids) {
        const bool pointer_only = id == pointer_text || id == pointer_in_window_text || id == scroll_text;
        const std::string_view text = pointer_known_ || !pointer_only ? text_of(t, id) : std::string_view{};
        // The view is converted with its explicit size, so it does not need to end in a null
        // character.
        texts_[id]->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    // Only the range, copy and perspective bars are recoloured, and each repaints only if its
    // colour changed.
    const DrafterIndicators bars = drafter_indicators(state_, perspective_box_choices(state_));
    const std::pair<int, IndicatorColour> colours[] = {
        {range_box, bars.range}, {copy_box, bars.copy}, {perspective_box, bars.perspective}};
    for (const auto& [id, colour] : colours) {
        const Rgb rgb = indicator_rgb(colour);
        frames_[id]->set_colour(QColor(rgb.red, rgb.green, rgb.blue));
    }
}

void CDraftDlg1::paintEvent(QPaintEvent* event) {
    FloatingPanel::paintEvent(event);
    // The texts follow half a second after every repaint.
    if (!redraw_timer_.isActive()) redraw_timer_.start();
}

void CDraftDlg1::operation_chosen(int id) {
    const int operation_ids[] = {boxfill, grabox, filter, line, fog, bump};
    for (int i = 0; i < 6; ++i)
        if (operation_ids[i] == id) state_.drafter.operation = static_cast<DraftOperation>(i);
    redraw_texts();
}

void CDraftDlg1::option_clicked(int id, bool on) {
    DrafterState& d = state_.drafter;
    const std::pair<int, DraftOption> coupled[] = {
        {duplicate, DraftOption::duplicate},
        {proportional, DraftOption::proportional},
        {fixed, DraftOption::fixed},
        {rotate, DraftOption::rotate},
        {transform, DraftOption::transform},
        {mirror_x, DraftOption::mirror_x},
        {mirror_y, DraftOption::mirror_y},
        {point_fix, DraftOption::point_fix},
        {point_reference, DraftOption::point_reference},
    };
    const std::pair<int, bool*> plain[] = {
        {run_at_once, &d.run_at_once},         {alpha_flare, &d.alpha_flare},
        {circle_flare, &d.circle_flare},       {square_flare, &d.square_flare},
        {corrected_flare, &d.corrected_flare}, {square, &d.square},
    };
    // Switching an option can change the brush kind, and it is compared afterwards to decide
    // whether `brush_changed` is needed.
    const BrushKind kind_before = state_.brush.kind;
    for (const auto& [option_id, option] : coupled)
        if (option_id == id) switch_draft_option(state_, option, on);
    for (const auto& [option_id, value] : plain)
        if (option_id == id) *value = on;
    if (id == perspective) switch_perspective_mode(state_, on);
    // The whole panel is re-synced because switching one option can change others in the state.
    sync();
    if (state_.brush.kind != kind_before) emit brush_changed();
    emit range_changed();
}

void CDraftDlg1::choose_point(int id) {
    // Point boxes map to choices 1, 2 and 3; any other id counts as 3.
    choose_vanishing_point(state_.drafter, id == point1 ? 1 : id == point2 ? 2 : 3);
    sync();
}

void CDraftDlg1::ask_test_run() {
    if (confirm(QString::fromUtf8(test_question), this)) emit run_requested(true);
}

void CDraftDlg1::ask_origin_change() {
    if (confirm(QString::fromUtf8(origin_question), this)) emit origin_change_requested();
}

void CDraftDlg1::open_coordinates() {
    CDraftDlg3 dialog(state_, this);
    // Cancelling leaves everything untouched; only accepted changes redraw the texts and refresh
    // the previews.
    if (dialog.exec() != QDialog::Accepted) return;
    redraw_texts();
    emit range_changed();
}

void CDraftDlg1::open_perspective() {
    CPers1 dialog(state_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    redraw_texts();
    emit range_changed();
}

void CDraftDlg1::show_help() {
    // Dialog 162 is built on the stack with fixed geometry and no layout, and it shows the help
    // text modally.
    QDialog dialog(this);
    name_dialog(dialog, 162);
    dialog.setWindowTitle(QStringLiteral("ドラフターパネルの説明"));
    auto* text = new QLabel(QString::fromUtf8(help_text), &dialog);
    text->setWordWrap(true);
    text->setMargin(10);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("1"));
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    text->setGeometry(0, 0, 480, 300);
    ok->setGeometry(200, 306, 80, 26);
    dialog.setFixedSize(480, 340);
    dialog.exec();
}

}  // namespace tav::app
