/*
 * Builds two modal help dialogs: 157 for the main control panel and 158 for the brush panel. Each
 * mixes fixed explanation text with check boxes that edit the shared state directly: 157 edits the
 * stroke switches and the three mask switches, and 158 the pattern, random, stamp and rough
 * switches. Every click writes the state and emits switches_changed so other panels can show it
 * again. sync reads all boxes back from the state, at construction and, in 157, after each mask
 * click. Dialog 158 also pages through the named brush kinds, starting at the current brush's
 * kind.
 */
#include "brush/panel_help_dialogs.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "brush/brush_list.hpp"
#include "brush/mask_boxes.hpp"
#include "brush/panel_switches.hpp"
#include "brush/stamp_edit.hpp"
#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"

namespace tav::app {

namespace {

// The size is passed explicitly because a string_view need not end in a null, so the text ends
// exactly where the view ends.
QString text_of(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Made the default button so Enter accepts the dialog; the dialog it is created on is its parent.
QPushButton* close_button(QDialog& dialog) {
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName("1");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    return ok;
}

}  // namespace

// ---- 157 ----

CToolDlg2::CToolDlg2(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    name_dialog(*this, 157);
    setWindowTitle(QStringLiteral("メインコントロール ヘルプ"));
    auto* layout = new QVBoxLayout(this);
    for (const char* bar :
         {"バー１：赤", "バー２：緑", "バー３：青",
          "バー４：アルファ画面描画濃度。アルファ合成で、描画をするには、この値を高くする。",
          "バー５：描画濃度    筆等の濃さ。", "バー６：紙質濃度    クレヨン等で描画時、質感を得ます。",
          "バー７：筆の大きさ"})
        layout->addWidget(new QLabel(QString::fromUtf8(bar), this));
    layout->addWidget(
        new QLabel(QStringLiteral("色の箱：左クリックで現在の色をしまい、右クリックで取り出します。\n"
                                  "四隅の箱の色で、中央の色見本が作られます。\n"
                                  "筆の間隔の絵：左クリックで次へ、右クリックで前へ切り替えます。"),
                   this));

    // Each box is kept in checks_ under its control id so sync can set it from the state.
    const auto check = [this, layout](int id, const QString& text, bool tristate) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(QString::number(id));
        box->setTristate(tristate);
        layout->addWidget(box);
        checks_[id] = box;
        return box;
    };
    // Capturing s by reference refers to state_.stroke_switches itself, not to this local name, so
    // the lambdas below stay valid after the constructor returns.
    StrokeSwitches& s = state_.stroke_switches;
    connect(check(dialog157::eyedropper_from_select_layer,
                  QStringLiteral("スポイトで、セレクトレイヤーの色を拾う。"), false),
            &QCheckBox::clicked, this, [this, &s](bool on) {
                s.eyedropper_from_select_layer = on;
                emit switches_changed();
            });
    connect(check(dialog157::eyedropper_picks_alpha, QStringLiteral("スポイトで、アルファ値も拾う。"), false),
            &QCheckBox::clicked, this, [this, &s](bool on) {
                s.eyedropper_picks_alpha = on;
                emit switches_changed();
            });
    connect(check(dialog157::simple_line,
                  QStringLiteral("簡易ライン：クリックした点を結んで描きます（８点まで）。\n"
                                 "最後の点でボタンを押し続けると描画、右クリックで１点もどります。"),
                  false),
            &QCheckBox::clicked, this, [this, &s](bool on) {
                // Goes through set_simple_line_mode rather than a plain field write. It is the
                // only box here that also emits line_mode_changed.
                set_simple_line_mode(s, on);
                emit switches_changed();
                emit line_mode_changed();
            });
    connect(check(dialog157::density_test, QStringLiteral("簡易ラインの始点と終点の濃度テスト（入り抜き）。"),
                  false),
            &QCheckBox::clicked, this, [this, &s](bool on) {
                s.start_end_density_test = on;
                emit switches_changed();
            });
    connect(check(dialog157::pressure_boost, QStringLiteral("筆圧強調。"), false), &QCheckBox::clicked, this,
            [this, &s](bool on) {
                s.pressure_boost = on;
                emit switches_changed();
            });
    connect(check(dialog157::mask_on, QStringLiteral("MASK ON：現レイヤーのアルファデータをマスクにします。"),
                  false),
            &QCheckBox::clicked, this, [this] {
                // sync runs before the signals, so the three boxes, including any grey state,
                // already show the new switches when others react. MASK ON always emits
                // mask_changed.
                toggle_mask_on(state_.masks);
                sync();
                emit switches_changed();
                emit mask_changed();
            });
    connect(check(dialog157::mask_invert, QStringLiteral("マスクの反転"), true), &QCheckBox::clicked, this,
            [this] {
                // click_mask_box reports whether the switches changed, and only then is
                // mask_changed emitted; switches_changed goes out on every click.
                const bool changed = click_mask_box(state_.masks, MaskBox::invert);
                sync();
                emit switches_changed();
                if (changed) emit mask_changed();
            });
    connect(check(dialog157::mask_draw,
                  QStringLiteral("マスクの描画（グラフィック画面への描画はできません）"), true),
            &QCheckBox::clicked, this, [this] {
                // The result is ignored because 描画 does not alter what a masked window shows, so
                // only switches_changed follows.
                click_mask_box(state_.masks, MaskBox::draw);
                sync();
                emit switches_changed();
            });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_button(*this));
    layout->addLayout(buttons);
    sync();
}

void CToolDlg2::sync() {
    const StrokeSwitches& s = state_.stroke_switches;
    checks_[dialog157::eyedropper_from_select_layer]->setChecked(s.eyedropper_from_select_layer);
    checks_[dialog157::eyedropper_picks_alpha]->setChecked(s.eyedropper_picks_alpha);
    // The simple line box follows line_mode_on() rather than a stored flag.
    checks_[dialog157::simple_line]->setChecked(s.line_mode_on());
    checks_[dialog157::density_test]->setChecked(s.start_end_density_test);
    checks_[dialog157::pressure_boost]->setChecked(s.pressure_boost);
    show_mask_switches(state_.masks, checks_[dialog157::mask_on], checks_[dialog157::mask_invert],
                       checks_[dialog157::mask_draw]);
}

// ---- 158 ----

CBrushDlg2::CBrushDlg2(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    name_dialog(*this, 158);
    setWindowTitle(QStringLiteral("ブラシパネル ヘルプ"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("パネル左上のオレンジ色のボタンは、カスタムブラシです。\n"
                                                "右のグリーン色のブラシリストからドラッグして設定します。\n"
                                                "現在の色、大きさ等の設定のままで一時保存できます。"),
                                 this));

    auto* pager = new QHBoxLayout;
    previous_ = new QPushButton(QStringLiteral("<<"), this);
    previous_->setObjectName("kindPrevious");
    next_ = new QPushButton(QStringLiteral(">>"), this);
    next_->setObjectName("kindNext");
    name_ = new QLabel(this);
    name_->setObjectName("kindName");
    name_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    name_->setMinimumWidth(120);
    pager->addWidget(previous_);
    pager->addWidget(name_, 1);
    pager->addWidget(next_);
    layout->addLayout(pager);
    help_ = new QLabel(this);
    help_->setObjectName("kindHelp");
    help_->setMinimumHeight(64);
    help_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(help_);
    // Neither button checks the range itself: show_page clamps, and the buttons are disabled at
    // the two ends.
    connect(previous_, &QPushButton::clicked, this, [this] { show_page(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { show_page(page_ + 1); });

    // toggle is copied into each box's connection, and switches_changed follows every write.
    const auto check = [this, layout](int id, const char* text, auto toggle) {
        auto* box = new QCheckBox(QString::fromUtf8(text), this);
        box->setObjectName(QString::number(id));
        layout->addWidget(box);
        checks_[id] = box;
        connect(box, &QCheckBox::clicked, this, [this, toggle](bool on) {
            toggle(on);
            emit switches_changed();
        });
    };
    StrokeSwitches& s = state_.stroke_switches;
    check(dialog158::pattern_mode, "模様作成モード", [&s](bool on) { s.pattern_mode = on; });
    layout->addWidget(new QLabel(
        QStringLiteral("作りたい模様の２倍の大きさの白紙の画像に描きます。\n"
                       "画面の４つの区画に同じ絵が描かれますので、「模様切り出し」で切り出します。"),
        this));
    check(dialog158::random_mode, "乱", [&s](bool on) { s.random_mode = on; });
    // Stamp goes through set_stamp_switch, while the other three are plain field writes.
    check(dialog158::stamp_mode, "判", [this](bool on) { set_stamp_switch(state_.stroke_switches, on); });
    check(dialog158::rough_mode, "雑", [&s](bool on) { s.rough_mode = on; });
    layout->addWidget(new QLabel(QStringLiteral("乱：ランダム筆　判：スタンプ筆　雑：ざわざわ筆\n"
                                                "乱と判を一緒に使うと、ぶくぶく筆になります。"),
                                 this));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_button(*this));
    layout->addLayout(buttons);
    sync();
    const int kind = to_int(state_.brush.kind);
    // A kind outside the named range, such as a negative one, opens the first page.
    show_page(kind >= 0 && kind < named_kind_count ? kind : 0);
}

void CBrushDlg2::show_page(int kind) {
    // For example, on page 0 the << button is disabled, and show_page(-1) would still land on 0.
    // The last page is named_kind_count - 1, where >> is disabled.
    page_ = std::clamp(kind, 0, named_kind_count - 1);
    name_->setText(text_of(kind_name(page_)));
    help_->setText(text_of(kind_help_text(page_)));
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ < named_kind_count - 1);
}

// Sets only the four mode boxes; the kind pager is left as it is.
void CBrushDlg2::sync() {
    const StrokeSwitches& s = state_.stroke_switches;
    checks_[dialog158::pattern_mode]->setChecked(s.pattern_mode);
    checks_[dialog158::random_mode]->setChecked(s.random_mode);
    checks_[dialog158::stamp_mode]->setChecked(s.stamp_mode);
    checks_[dialog158::rough_mode]->setChecked(s.rough_mode);
}

}  // namespace tav::app
