/*
 * CCoreDlg1 is a floating panel that edits the correction tables kept in AppState. Its
 * CorrectionBars widget draws four 256-step bars from correction_bar_colours, plus a density bar,
 * and passes clicks to correction_left_click or correction_right_click. The mode and edit radio
 * groups, RESET, 反転, the presets and the curve dialog each call a correction_* function on the
 * shared state and then repaint the bars. The panel never changes image data itself: "合成状態の更新"
 * only emits composite_refresh_requested for the application to recompose the windows, and sync()
 * only repaints.
 */
#include "effects/correction_tables_panel.hpp"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "effects/correction_panel.hpp"
#include "effects/curve_editor.hpp"
#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"

namespace tav::app {

namespace {

// Leaves a two-pixel gap between bars that sit one pitch apart.
constexpr int bar_height = correction_bar_pitch - 2;
// The fifth bar row holds the base-density bar, not a table.
constexpr int base_density_bar = 5;

QPushButton* make_button(const QString& text, int id) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::number(id));
    button->setAutoDefault(false);
    return button;
}

// Bars are numbered from 1; for example, bar 3 starts two pitches below correction_bar_top.
int bar_top(int bar) {
    return correction_bar_top + (bar - 1) * correction_bar_pitch;
}

}  // namespace

CorrectionBars::CorrectionBars(CCoreDlg1& panel) : panel_(panel) {
    setObjectName(QString::number(dialog183::bars));
    // The width fits 256 columns of bar plus 70 pixels for the label on the right; the height
    // reaches the end of the density row plus a 6-pixel margin.
    setFixedSize(correction_bar_left + 256 + 70, bar_top(base_density_bar) + correction_bar_pitch + 6);
}

void CorrectionBars::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    for (int bar = 1; bar <= 4; ++bar) {
        // Each of the 256 table entries is drawn as a one-pixel vertical line at column
        // correction_bar_left + i.
        const std::array<Rgb, 256> colours = correction_bar_colours(panel_.state_, bar);
        for (int i = 0; i < 256; ++i) {
            const Rgb c = colours[i];
            p.setPen(QColor(c.red, c.green, c.blue));
            p.drawLine(correction_bar_left + i, bar_top(bar), correction_bar_left + i,
                       bar_top(bar) + bar_height - 1);
        }
    }
    // The filled width equals the density, and the fill gets darker as the density rises: density
    // 64 fills the first 64 pixels with (191,191,191) and leaves the rest white.
    const int density = panel_.state_.brush.density;
    const int y = bar_top(base_density_bar);
    p.fillRect(QRect(correction_bar_left, y, 256, bar_height), Qt::white);
    p.fillRect(QRect(correction_bar_left, y, density, bar_height),
               QColor(255 - density, 255 - density, 255 - density));
    p.setPen(Qt::black);
    // With a one-pixel pen the outline covers width + 1 pixels, so 255 frames the 256-pixel bar.
    p.drawRect(QRect(correction_bar_left, y, 255, bar_height - 1));
    p.drawText(QRect(correction_bar_left + 262, y - 2, 66, correction_bar_pitch + 2), Qt::AlignVCenter,
               QStringLiteral("基本濃度"));
}

void CorrectionBars::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The bars are repainted only when the click function reports a change. A right click that
    // changes something also emits colour_changed, which the application connects to the tool
    // panel's refresh.
    if (event->button() == Qt::LeftButton) {
        if (correction_left_click(panel_.state_, at.x(), at.y())) update();
    } else if (event->button() == Qt::RightButton) {
        if (correction_right_click(panel_.state_, at.x(), at.y())) {
            emit panel_.colour_changed();
            update();
        }
    }
}

CCoreDlg1::CCoreDlg1(AppState& state, QWidget* parent) : FloatingPanel(parent), state_(state) {
    name_dialog(*this, 183);
    setWindowTitle(QStringLiteral("コレクションパネル"));
    bars_ = new CorrectionBars(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bars_);
    layout->addWidget(make_mode_box());
    layout->addWidget(make_edit_box());
    layout->addWidget(make_buttons());
    // The frame's help request and the "？" button open the same page.
    connect(this, &FloatingPanel::help_requested, this, &CCoreDlg1::show_help_page);
}

void CCoreDlg1::sync() {
    bars_->update();
}

QWidget* CCoreDlg1::make_mode_box() {
    auto* box = new QGroupBox(QStringLiteral("モード"));
    auto* layout = new QGridLayout(box);
    auto* group = new QButtonGroup(box);
    const char* names[] = {"合成濃度補正", "合成色補正", "フレア強度補正", "フレア色補正"};
    // Modes are consecutive and start at 1, so names[mode - 1] and the control id offset line up.
    // The grid has two columns: mode 3 goes to row 1, column 0.
    for (int mode = correction_composite_density; mode <= correction_flare_colour; ++mode) {
        auto* radio = new QRadioButton(QString::fromUtf8(names[mode - 1]));
        radio->setObjectName(QString::number(dialog183::mode_composite_density + mode - 1));
        radio->setChecked(mode == state_.correction.panel.mode);
        group->addButton(radio, mode);
        layout->addWidget(radio, (mode - 1) / 2, (mode - 1) % 2);
    }
    // idClicked carries the mode id given in addButton.
    connect(group, &QButtonGroup::idClicked, this, [this](int mode) {
        correction_select_mode(state_, mode);
        bars_->update();
    });
    return box;
}

QWidget* CCoreDlg1::make_edit_box() {
    auto* box = new QGroupBox(QStringLiteral("エディット"));
    auto* layout = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    const struct {
        int id;
        const char* text;
        CorrectionEdit edit;
    } edits[] = {{dialog183::edit_set, "セット", CorrectionEdit::set},
                 {dialog183::edit_smooth, "スムーズ", CorrectionEdit::smooth},
                 {dialog183::edit_two_point, "２点ｽﾑｰｽﾞ", CorrectionEdit::two_point}};
    for (const auto& e : edits) {
        auto* radio = new QRadioButton(QString::fromUtf8(e.text));
        radio->setObjectName(QString::number(e.id));
        radio->setChecked(e.edit == state_.correction.panel.edit);
        // This group only makes the three radios exclusive; the selection itself is applied by
        // each radio's clicked handler.
        group->addButton(radio, e.id);
        layout->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this,
                [this, edit = e.edit] { correction_select_edit(state_, edit); });
    }
    return box;
}

QWidget* CCoreDlg1::make_buttons() {
    auto* row = new QWidget;
    auto* layout = new QGridLayout(row);
    QPushButton* curves = make_button(QStringLiteral("色補正設定"), dialog183::curve_dialog);
    connect(curves, &QPushButton::clicked, this, &CCoreDlg1::open_curve_dialog);
    QPushButton* reset = make_button(QStringLiteral("RESET"), dialog183::reset);
    connect(reset, &QPushButton::clicked, this, [this] {
        correction_reset(state_);
        bars_->update();
    });
    QPushButton* invert = make_button(QStringLiteral("反転"), dialog183::invert);
    connect(invert, &QPushButton::clicked, this, [this] {
        correction_invert(state_);
        bars_->update();
    });
    QPushButton* refresh = make_button(QStringLiteral("合成状態の更新"), dialog183::refresh_composite);
    connect(refresh, &QPushButton::clicked, this, &CCoreDlg1::composite_refresh_requested);
    QPushButton* help = make_button(QStringLiteral("？"), dialog183::help);
    connect(help, &QPushButton::clicked, this, &CCoreDlg1::show_help_page);
    layout->addWidget(curves, 0, 0, 1, 2);
    layout->addWidget(reset, 0, 2);
    layout->addWidget(invert, 0, 3);
    layout->addWidget(help, 0, 4);
    // The preset control ids are consecutive from preset1, and the five buttons fill row 1.
    for (int preset = 1; preset <= 5; ++preset) {
        QPushButton* button = make_button(QStringLiteral("P%1").arg(preset), dialog183::preset1 + preset - 1);
        connect(button, &QPushButton::clicked, this, [this, preset] {
            correction_preset(state_, preset);
            bars_->update();
        });
        layout->addWidget(button, 1, preset - 1);
    }
    layout->addWidget(refresh, 2, 0, 1, 5);
    return row;
}

void CCoreDlg1::open_curve_dialog() {
    // The dialog starts from the curves correction_dialog_curves derives from the state; on Cancel
    // nothing is written and the bars stay as they are.
    CCorrect1 dialog(correction_dialog_curves(state_), state_.correction.blocks, this);
    if (dialog.exec() != QDialog::Accepted) return;
    correction_dialog_accept(state_, dialog.curves());
    bars_->update();
}

void CCoreDlg1::show_help_page() {
    QMessageBox help(QMessageBox::NoIcon, QStringLiteral("コレクションパネル　ヘルプ"),
                     QStringLiteral("合成時とフレアに使う補正テーブルを設定します。\n"
                                    "画像データの変更はしません。\n\n"
                                    "モードで補正するテーブルを選び、バーを左クリックで編集します。\n"
                                    "セット：現在色を書き込み、右クリックで現在色に読み込みます。\n"
                                    "スムーズ：クリックしたバーを平滑化します。\n"
                                    "２点ｽﾑｰｽﾞ：２回クリックした間をなめらかにつなぎます。\n"
                                    "P1～P5：プリセットを選んだモードのテーブルに設定します。\n"
                                    "合成状態の更新：新しいテーブルで合成し直します。"),
                     QMessageBox::Ok, this);
    // The help box gets an object name like the numbered dialogs.
    help.setObjectName(QStringLiteral("dialog184"));
    help.exec();
}

}  // namespace tav::app
