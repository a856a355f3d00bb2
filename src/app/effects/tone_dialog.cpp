/*
 * Edits the tone engine's switches in state_.layer_table.tones directly, so closing the dialog
 * keeps every change. Each click changes a switch and then calls sync(), which copies all switches
 * back into the radios and check boxes, shows or hides the band strip and redraws the preview. The
 * band strip view edits the engine's bands itself and signals bands_changed so the preview is
 * rebuilt. The engine is set up from the data path in the constructor before sync() first reads
 * it.
 */
#include "effects/tone_dialog.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"
#include "shell/rgba_image.hpp"
#include "tone/tone_band_strip.hpp"
#include "tone/tone_preview.hpp"

namespace tav::app {

namespace {

using namespace dialog208;

const char* const dialog_text =
    "このウィンドウの画像をトーン変換。\n筆による描画もトーンになります。\nアルファマスク画面は例外処理します"
    "。\n"
    "トーン変換中の画像を、\nレイヤーリストから外さないこと。";

}  // namespace

ToneBandStripView::ToneBandStripView(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QString::number(band_strip));
    setFixedSize(tone_band_strip_width, tone_band_strip_height);
}

void ToneBandStripView::paintEvent(QPaintEvent*) {
    // The strip is rebuilt on each paint from the engine, the held pattern and the page.
    const RgbaBuffer strip = tone_band_strip(state_.layer_table.tones, held_, page_);
    QPainter p(this);
    p.drawImage(0, 0, image_of(strip));
}

void ToneBandStripView::mousePressEvent(QMouseEvent* event) {
    ToneEngine& e = state_.layer_table.tones;
    const QPoint at = event->position().toPoint();
    // A press on a band is handled first: a right click clears it, and any other button places the
    // held pattern there. With no pattern held (held_ is -1), the press is ignored and nothing is
    // repainted.
    if (const int band = tone_band_at(at.x(), at.y()); band >= 0) {
        if (event->button() == Qt::RightButton)
            tone_clear_band(e, band);
        else if (held_ >= 0)
            tone_place_band(e, band, held_);
        else
            return;
        update();
        emit bands_changed();
        return;
    }
    // Otherwise the press picks a pattern on the current page, and -1 means none was hit. held_ is
    // not reset after placing, so one pattern can be placed on several bands in turn.
    const int position = tone_strip_pattern_at(e, at.x(), at.y(), page_);
    if (position < 0) return;
    held_ = position;
    update();
}

void ToneBandStripView::wheelEvent(QWheelEvent* event) {
    // Patterns come 16 to a row, so rows rounds up. Each wheel event moves one row, downward when
    // the delta is negative, and the page tops out at rows - 4. With 70 patterns, rows is 5 and
    // the page is 0 or 1; with 64 or fewer, it stays 0.
    const int rows = (static_cast<int>(state_.layer_table.tones.patterns.size()) + 15) / 16;
    page_ = std::clamp(page_ + (event->angleDelta().y() < 0 ? 1 : -1), 0, std::max(0, rows - 4));
    update();
}

CToneDlg1::CToneDlg1(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    name_dialog(*this, 208);
    setWindowTitle(QStringLiteral("トーン変換"));
    // Must run before sync(), which reads the engine's switches.
    tone_engine_setup(state_.layer_table.tones, state_.data_path);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(dialog_text), this));

    auto* modes = new QHBoxLayout;
    const std::pair<int, const char*> mode_radios[] = {
        {show_real, "実データ表示"}, {show_tone, "トーン表示"}, {convert, "トーン変換"}};
    for (const auto& [id, text] : mode_radios) {
        auto* r = new QRadioButton(QString::fromUtf8(text), this);
        r->setObjectName(QString::number(id));
        radios_[id] = r;
        modes->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this, id = id] {
            // Only records the request: show_real maps to -1, show_tone to 2 and convert to 3.
            // sync() maps -1 back to show_real, 3 to convert and any other value to show_tone.
            state_.layer_table.tones.switches.mode_request = id == show_real ? -1 : id == show_tone ? 2 : 3;
        });
    }
    modes->addStretch();
    layout->addLayout(modes);

    auto* sets = new QHBoxLayout;
    for (int n = 1; n <= 10; ++n) {
        // Captions run 01 to 10; the ids are not consecutive, so each button's id is taken from
        // set_buttons[n - 1].
        auto* b = new QPushButton(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), this);
        b->setObjectName(QString::number(set_buttons[n - 1]));
        b->setFixedWidth(36);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, n] { choose_set(n); });
        sets->addWidget(b);
    }
    sets->addStretch();
    layout->addLayout(sets);

    auto* boxes = new QHBoxLayout;
    const std::pair<int, const char*> checks[] = {{completion, "トーン補完"},
                                                  {custom, "カスタムトーン"},
                                                  {extended, "拡張トーン"},
                                                  {alpha_mask, "アルファマスクトーン"},
                                                  {invert, "反転"},
                                                  {colour_tone, "カラートーン"},
                                                  {colour_tone2, "カラートーン2"},
                                                  {colour_kept, "カラーそのまま"}};
    for (const auto& [id, text] : checks) {
        auto* box = new QCheckBox(QString::fromUtf8(text), this);
        box->setObjectName(QString::number(id));
        checks_[id] = box;
        boxes->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, id = id] { toggled(id); });
    }
    // Tristate lets sync() show custom's grey state while extended tone holds it on.
    checks_[custom]->setTristate(true);
    layout->addLayout(boxes);

    preview_ = new QLabel(this);
    preview_->setObjectName(QString::number(preview));
    // The extra two pixels leave room for the one-pixel box frame on each side.
    preview_->setFixedSize(tone_preview_width + 2, tone_preview_height + 2);
    preview_->setFrameStyle(QFrame::Box);
    layout->addWidget(preview_);
    bands_ = new ToneBandStripView(state_, this);
    connect(bands_, &ToneBandStripView::bands_changed, this, &CToneDlg1::redraw_preview);
    layout->addWidget(bands_);
    layout->addWidget(make_ok_cancel(*this));
    // A fixed size constraint makes the dialog shrink or grow when sync() hides or shows the band
    // strip.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Runs last because it touches bands_, preview_ and every radio and check box.
    sync();
}

void CToneDlg1::sync() {
    const ToneSwitches& s = state_.layer_table.tones.switches;
    radios_[s.mode_request == -1 ? show_real : s.mode_request == 3 ? convert : show_tone]->setChecked(true);
    checks_[completion]->setChecked(s.completion);
    // The custom box shows its third, grey state while extended tone holds it on.
    checks_[custom]->setCheckState(s.extended ? Qt::PartiallyChecked
                                   : s.custom ? Qt::Checked
                                              : Qt::Unchecked);
    checks_[extended]->setChecked(s.extended);
    checks_[alpha_mask]->setChecked(s.alpha_mask);
    checks_[invert]->setChecked(s.invert);
    // All three colour boxes mirror the single colour_mode, so at most one of them is checked.
    checks_[colour_tone]->setChecked(s.colour_mode == 1);
    checks_[colour_tone2]->setChecked(s.colour_mode == 2);
    checks_[colour_kept]->setChecked(s.colour_mode == 3);
    // The dialog grows to show the pattern strip while custom or extended tone is on.
    bands_->setVisible(s.custom || s.extended);
    bands_->update();
    redraw_preview();
}

void CToneDlg1::choose_set(int set) {
    ToneEngine& e = state_.layer_table.tones;
    // The set buttons have no effect while extended tone is on.
    if (e.switches.extended) return;
    e.switches.set = set;
    tone_rebuild(e);
    redraw_preview();
}

// Whatever state Qt gave the clicked box is overwritten by the closing sync(), so an ignored
// click, such as on custom while extended is on, leaves the box as the switches say.
void CToneDlg1::toggled(int id) {
    ToneEngine& e = state_.layer_table.tones;
    ToneSwitches& s = e.switches;
    switch (id) {
        case completion:
            s.completion = !s.completion;
            tone_rebuild(e);
            break;
        case custom:
            if (s.extended) break;
            s.custom = !s.custom;
            // Turning custom on clears the placed bands and turns completion off; turning it off
            // turns completion back on.
            if (s.custom) {
                tone_clear_bands(e);
                s.completion = false;
            } else {
                s.completion = true;
            }
            tone_rebuild(e);
            break;
        case extended:
            // On: extended tone goes off and custom stays on; off: both go on.
            if (s.extended) {
                s.extended = false;
                s.custom = true;
            } else {
                s.extended = s.custom = true;
            }
            // The extended, alpha-mask, invert and colour cases change switches only, without
            // tone_rebuild.
            break;
        case alpha_mask:
            s.alpha_mask = !s.alpha_mask;
            break;
        case invert:
            s.invert = !s.invert;
            break;
        case colour_tone:
            // Clicking the box of the current mode sets mode 0; any other colour box switches
            // straight to its mode, so mode 1 plus a click on colour_tone2 gives 2.
            s.colour_mode = s.colour_mode == 1 ? 0 : 1;
            break;
        case colour_tone2:
            s.colour_mode = s.colour_mode == 2 ? 0 : 2;
            break;
        case colour_kept:
            s.colour_mode = s.colour_mode == 3 ? 0 : 3;
            break;
        default:
            break;
    }
    sync();
}

void CToneDlg1::redraw_preview() {
    const RgbaBuffer strip = tone_preview_strip(state_.layer_table.tones);
    preview_->setPixmap(QPixmap::fromImage(image_of(strip)));
}

}  // namespace tav::app
