/*
 * Builds the mask panel (dialog 159) and its modal help (dialog 164), which both show and change
 * the same mask switches held in the shared state's masks. Clicks on either dialog's three boxes
 * go through connect_mask_switches, which changes the switches and then calls back here so the
 * boxes are shown again and signals reach other panels and the masked window. The panel also keeps
 * its own darken flag, which works with the colour radios to set how a masked pixel is tinted.
 * sync reads the boxes and radios back from the switches.
 */
#include "brush/mask_panel.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "brush/mask_boxes.hpp"
#include "brush/mask_display.hpp"
#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"

namespace tav::app {

namespace {

// Indexed by the button group id 0..3 that each radio gets in the constructor, so index 2 gives
// the green radio's control id as its objectName.
constexpr int colour_radio_ids[] = {dialog159::transparent_radio, dialog159::red_radio,
                                    dialog159::green_radio, dialog159::blue_radio};

const char* const mask_help_text =
    "このマスクは、レイヤー合成とは別の動作です。\n現レイヤーのアルファデータをマスクとして、\n"
    "現レイヤーの描画を制限します。\nアルファ値が高い（白い）部分が描画されません。\n"
    "アルファ画面を直接描画するときや、\nレイヤー合成と同時に使うときは、注意が必要。";

// Names the box by its control id and records it in checks under that id so sync can find it
// later; tristate is needed for the boxes that must show the grey state while the mask is off.
QCheckBox* add_check(QWidget* parent, QLayout* layout, std::map<int, QCheckBox*>& checks, int id,
                     const char* text, bool tristate) {
    auto* box = new QCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QString::number(id));
    box->setTristate(tristate);
    layout->addWidget(box);
    checks[id] = box;
    return box;
}

}  // namespace

// ---- 159 ----

CMaskDlg1::CMaskDlg1(AppState& state, QWidget* parent) : FloatingPanel(parent), state_(state) {
    name_dialog(*this, 159);
    setWindowTitle(QStringLiteral("マスクパネル"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);

    auto* switches = new QHBoxLayout;
    QCheckBox* on = add_check(this, switches, checks_, dialog159::mask_on, "MASK ON", false);
    QCheckBox* invert = add_check(this, switches, checks_, dialog159::mask_invert, "反転", true);
    QCheckBox* draw = add_check(this, switches, checks_, dialog159::mask_draw, "描画", true);
    // A click changes state_.masks first, and then sync shows all three boxes again.
    // switches_changed is emitted for every change, but a redraw only when the flag is true, which
    // connect_mask_switches passes for MASK ON and for 反転.
    connect_mask_switches(
        this, state_.masks, on, invert, draw, [this] { sync(); },
        [this](bool shown) {
            emit switches_changed();
            if (shown) emit redraw_requested();
        });
    switches->addStretch();
    auto* help = new QPushButton(QStringLiteral("?"), this);
    help->setObjectName(QString::number(dialog159::help_button));
    help->setFixedWidth(28);
    connect(help, &QPushButton::clicked, this, &CMaskDlg1::show_help);
    switches->addWidget(help);
    layout->addLayout(switches);

    // How a masked pixel is shown.
    auto* shown = new QFrame(this);
    shown->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* shown_layout = new QVBoxLayout(shown);
    shown_layout->setContentsMargins(6, 4, 6, 4);
    auto* darken_row = new QHBoxLayout;
    auto* darken = new QCheckBox(QStringLiteral("画面を暗くして、"), shown);
    darken->setObjectName(QString::number(dialog159::darken));
    connect(darken, &QCheckBox::clicked, this, &CMaskDlg1::on_darken);
    checks_[dialog159::darken] = darken;
    darken_row->addWidget(darken);
    darken_row->addStretch();
    auto* apply = new QPushButton(QStringLiteral("反映"), shown);
    apply->setObjectName(QString::number(dialog159::apply_button));
    // The apply button only asks for a redraw; it changes no switch.
    connect(apply, &QPushButton::clicked, this, &CMaskDlg1::redraw_requested);
    darken_row->addWidget(apply);
    shown_layout->addLayout(darken_row);
    auto* radios = new QHBoxLayout;
    colours_ = new QButtonGroup(this);
    const char* colour_texts[] = {"透明  （無表示）", "赤", "緑", "青"};
    for (int colour = 0; colour < 4; ++colour) {
        auto* radio = new QRadioButton(QString::fromUtf8(colour_texts[colour]), shown);
        radio->setObjectName(QString::number(colour_radio_ids[colour]));
        // The group id is the colour index passed to choose_colour, not the control id, which
        // lives only in the objectName.
        colours_->addButton(radio, colour);
        radios->addWidget(radio);
    }
    connect(colours_, &QButtonGroup::idClicked, this, &CMaskDlg1::choose_colour);
    shown_layout->addLayout(radios);
    layout->addWidget(shown);
    // The first showing passes opening, as showEvent does on each later opening.
    sync(true);
}

void CMaskDlg1::sync(bool opening) {
    show_mask_switches(state_.masks, checks_[dialog159::mask_on], checks_[dialog159::mask_invert],
                       checks_[dialog159::mask_draw]);
    checks_[dialog159::darken]->setChecked(darken_);
    // A negative result means no radio matches the current setting; that case is handled below.
    const int radio = mask_colour_radio(state_.masks, opening);
    if (radio >= 0) {
        colours_->button(radio)->setChecked(true);
    } else if (QAbstractButton* checked = colours_->checkedButton()) {
        // The darkened modes have no radio of their own.
        colours_->setExclusive(false);
        // An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity
        // is switched off for the uncheck and back on afterwards. Without this, the old radio
        // would stay lit.
        checked->setChecked(false);
        colours_->setExclusive(true);
    }
}

void CMaskDlg1::choose_colour(int colour) {
    // The darken box's current value goes along with the colour index.
    choose_mask_colour(state_.masks, colour, darken_);
}

void CMaskDlg1::on_darken(bool on) {
    // The local flag is set before the switches so that the sync which follows shows the box as
    // clicked.
    darken_ = on;
    set_mask_darken(state_.masks, on);
    sync();
}

void CMaskDlg1::show_help() {
    // A copy of the switches from before the modal help. It is compared once the help closes, so
    // one redraw covers any change the help made to MASK ON or 反転; a change to 描画 alone gives no
    // redraw.
    const MaskSwitches before = state_.masks;
    CMaskDlg2 help(state_, this);
    // While the help is open, each change made there is shown here at once and passed on to the
    // other panels.
    connect(&help, &CMaskDlg2::switches_changed, this, [this] {
        sync();
        emit switches_changed();
    });
    help.exec();
    sync();
    if (before.mask_on != state_.masks.mask_on || before.mask_invert != state_.masks.mask_invert)
        emit redraw_requested();
}

void CMaskDlg1::showEvent(QShowEvent* event) {
    FloatingPanel::showEvent(event);
    // Every opening starts with the darken box off.
    if (!event->spontaneous()) {
        darken_ = false;
        sync(true);
    }
}

void CMaskDlg1::paintEvent(QPaintEvent* event) {
    // Each repaint shows the three mask boxes again from the shared switches, so a change made by
    // another panel appears here by the next paint even without a call to sync.
    QDialog::paintEvent(event);
    show_mask_switches(state_.masks, checks_[dialog159::mask_on], checks_[dialog159::mask_invert],
                       checks_[dialog159::mask_draw]);
}

// ---- 164 ----

CMaskDlg2::CMaskDlg2(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    name_dialog(*this, 164);
    setWindowTitle(QStringLiteral("簡易ヘルプ"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(mask_help_text), this));
    QCheckBox* on = add_check(this, layout, checks_, dialog164::mask_on, "MASK ON", false);
    QCheckBox* invert = add_check(this, layout, checks_, dialog164::mask_invert,
                                  "反転：アルファ値が低い（黒い）部分を描画しません。", true);
    QCheckBox* draw = add_check(this, layout, checks_, dialog164::mask_draw,
                                "描画：アルファ画面だけにマスクを描きます。", true);
    connect_mask_switches(
        this, state_.masks, on, invert, draw, [this] { sync(); }, [this](bool) { emit switches_changed(); });
    layout->addWidget(new QLabel(QStringLiteral("現在、PAINTでは、無効です。"), this));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    layout->addLayout(row);
    // The boxes start from the switches as they stand when the help opens.
    sync();
}

void CMaskDlg2::sync() {
    show_mask_switches(state_.masks, checks_[dialog164::mask_on], checks_[dialog164::mask_invert],
                       checks_[dialog164::mask_draw]);
}

}  // namespace tav::app
