/*
 * Dialog 179 edits the R, G, B and GRAY curves of a curve set held in CCorrect1's state_.
 * CurveDisplay draws the curves and hands mouse presses, drags and releases to curve_press,
 * curve_drag and curve_release, while CurveStoreStrip draws the store blocks and stores into or
 * recalls from the caller's blocks_. Both widgets reach the dialog's private state_ and blocks_ as
 * friends. Presses, presets and recalls end in CCorrect1::changed, which runs curve_show before
 * repainting, so paints always draw freshly computed shown maps; channel and point-count changes
 * only repaint the display.
 */
#include "effects/curve_editor.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/dialog_helpers.hpp"

namespace tav::app {

namespace {

// Both the widget's fixed size and the grid lines use this side.
constexpr int side = curve_display_side;
// Indexed by channel number in the order R, G, B, GRAY, the same order as the radio names in
// make_channel_row.
const QColor channel_colours[curve_channel_count] = {{220, 0, 0}, {0, 160, 0}, {0, 0, 230}, {70, 70, 70}};

// Plots all 256 map entries as one polyline, with x = v * scale and y flipped so output 255 is at
// the top. At scale 1, map[0] = 0 lands at (0, 255) and map[255] = 255 at (255, 0). A store block
// uses scale 51/255 = 0.2, so 255 lands at 51, the last pixel inside a 52-pixel block.
void draw_map(QPainter& p, const CurveMap& map, QPointF origin, double scale) {
    QPolygonF line;
    for (int v = 0; v < 256; ++v) line << origin + QPointF(v * scale, (255 - map[v]) * scale);
    p.drawPolyline(line);
}

}  // namespace

// Mouse tracking makes mouseMoveEvent arrive with no button held, so the readout follows the
// pointer even when nothing is dragged.
CurveDisplay::CurveDisplay(CCorrect1& dialog) : dialog_(dialog) {
    setObjectName(QString::number(dialog179::display));
    setFixedSize(side, side);
    setMouseTracking(true);
}

void CurveDisplay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(225, 225, 225));
    // Grid lines every 32 pixels: 32, 64 … 224, seven each way.
    for (int v = 32; v < 256; v += 32) {
        p.drawLine(v, 0, v, side);
        p.drawLine(0, v, side, v);
    }
    const CurveDialogState& d = dialog_.state_;
    // The other channels are drawn first and lighter, so the current channel's thicker line is
    // painted over them.
    for (int c = 0; c < curve_channel_count; ++c) {
        if (c == d.channel) continue;
        p.setPen(channel_colours[c].lighter(170));
        draw_map(p, d.curves.shown[c], {0, 0}, 1.0);
    }
    p.setPen(QPen(channel_colours[d.channel], 1.5));
    draw_map(p, d.curves.shown[d.channel], {0, 0}, 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::red);
    // Each edit point is a 5 x 5 square centred on it, with y flipped as in draw_map.
    for (const CurvePoint& point : curve_edit_points(d))
        p.drawRect(QRect(point.x - 2, 255 - point.y - 2, 5, 5));
}

// Only the left button edits; widget coordinates go straight to curve_press because the display
// draws values at scale 1.0.
void CurveDisplay::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    curve_press(dialog_.state_, at.x(), at.y());
    dialog_.changed();
}

// The readout changes on every move, but a repaint happens only when curve_drag reports a change.
void CurveDisplay::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    dialog_.show_readout(at.x(), at.y());
    if (curve_drag(dialog_.state_, at.y())) dialog_.changed();
}

// Ends the drag in the state; nothing is repainted here.
void CurveDisplay::mouseReleaseEvent(QMouseEvent*) {
    curve_release(dialog_.state_);
}

CurveStoreStrip::CurveStoreStrip(CCorrect1& dialog) : dialog_(dialog) {
    setObjectName(QString::number(dialog179::store_blocks));
    // Blocks sit in one row, each block_side wide with a 4-pixel gap, so the width is the block
    // count times 56.
    setFixedSize(curve_block_count * (block_side + 4), block_side);
}

void CurveStoreStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Shrinks 0..255 onto 0..51 so a curve fits inside the block's border.
    const double scale = (block_side - 1) / 255.0;
    for (int b = 0; b < curve_block_count; ++b) {
        const QPointF origin(b * (block_side + 4), 0);
        p.fillRect(QRectF(origin, QSizeF(block_side, block_side)), Qt::white);
        p.setPen(Qt::gray);
        p.drawRect(QRectF(origin, QSizeF(block_side - 1, block_side - 1)));
        for (int c = 0; c < curve_channel_count; ++c) {
            // Each channel of the block is copied into a zeroed CurveMap so draw_map can plot it.
            CurveMap map{};
            std::copy(dialog_.blocks_[b][c].begin(), dialog_.blocks_[b][c].end(), map.begin());
            p.setPen(channel_colours[c]);
            draw_map(p, map, origin, scale);
        }
    }
}

// The block index is x / 56, so x = 60 gives block 1, and a click in the 4-pixel gap after a block
// counts as that block (x = 54 is block 0). A store leaves the current curves unchanged, so only
// the strip is repainted. A recall writes into state_, so changed() recomputes and redraws both
// widgets.
void CurveStoreStrip::mousePressEvent(QMouseEvent* event) {
    const int block = event->position().toPoint().x() / (block_side + 4);
    if (event->button() == Qt::LeftButton) {
        curve_store_block(dialog_.state_, dialog_.blocks_, block);
        update();
    } else if (event->button() == Qt::RightButton) {
        curve_recall_block(dialog_.state_, dialog_.blocks_, block);
        dialog_.changed();
    }
}

// start is copied into state_.curves and shown before the widgets exist, so the first paint has
// shown maps. blocks_ refers to the caller's blocks, so stores change them at once whether the
// dialog ends in OK or Cancel.
CCorrect1::CCorrect1(const CurveSet& start, CurveBlocks& blocks, QWidget* parent)
    : QDialog(parent), blocks_(blocks) {
    name_dialog(*this, 179);
    setWindowTitle(QStringLiteral("色補正変換"));
    state_.curves = start;
    curve_show(state_.curves);
    display_ = new CurveDisplay(*this);
    strip_ = new CurveStoreStrip(*this);

    auto* readouts = new QHBoxLayout;
    original_ = new QLabel(QStringLiteral("元値 0"));
    original_->setObjectName(QString::number(dialog179::original_text));
    mapped_ = new QLabel(QStringLiteral("変値 0"));
    mapped_->setObjectName(QString::number(dialog179::mapped_text));
    readouts->addWidget(original_);
    readouts->addWidget(mapped_);
    readouts->addStretch();

    auto* all_four = new QCheckBox(QStringLiteral("４色同値で\n設定を保存"));
    all_four->setObjectName(QString::number(dialog179::store_all_four));
    // The checkbox only sets the flag in state_; nothing is redrawn.
    connect(all_four, &QCheckBox::toggled, this, [this](bool on) { state_.store_all_four = on; });

    auto* right = new QVBoxLayout;
    right->addWidget(make_channel_row());
    right->addWidget(make_point_row());
    right->addWidget(make_preset_row());
    right->addWidget(
        new QLabel(QStringLiteral("エディットポイント（赤点）でマウスを ” 上下に ” 動かしてください。")));
    right->addWidget(new QLabel(QStringLiteral("アルファ画面／濃度の色変換にはGRAYの設定が反映されます。")));
    right->addLayout(readouts);
    right->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(display_);
    top->addLayout(right);
    auto* blocks_row = new QHBoxLayout;
    blocks_row->addWidget(strip_);
    blocks_row->addWidget(all_four);
    blocks_row->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(
        new QLabel(QStringLiteral("設定を下のブロックに保存（左クリック）／読み出し（右クリック）")));
    layout->addLayout(blocks_row);
    layout->addWidget(make_ok_cancel(*this));
}

// Each radio's button id is its channel index 0..3, so idClicked passes the channel straight to
// curve_select_channel. Only the display repaints, because the strip does not depend on the
// channel.
QWidget* CCorrect1::make_channel_row() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    auto* group = new QButtonGroup(row);
    const char* names[curve_channel_count] = {"R", "G", "B", "GRAY"};
    for (int c = 0; c < curve_channel_count; ++c) {
        auto* radio = new QRadioButton(QString::fromUtf8(names[c]));
        radio->setObjectName(QString::number(dialog179::channel_red + c));
        radio->setChecked(c == state_.channel);
        group->addButton(radio, c);
        layout->addWidget(radio);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int c) {
        curve_select_channel(state_, c);
        display_->update();
    });
    return row;
}

QWidget* CCorrect1::make_point_row() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    auto* group = new QButtonGroup(row);
    const int counts[] = {3, 5, 9, 17};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::number(counts[i]));
        radio->setObjectName(QString::number(dialog179::points_3 + i));
        radio->setChecked(counts[i] == state_.point_count);
        group->addButton(radio, counts[i]);
        layout->addWidget(radio);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int count) {
        curve_set_point_count(state_, count);
        display_->update();
    });
    return row;
}

// setAutoDefault(false) keeps Enter in the dialog from pressing a preset; each lambda captures its
// own preset by value.
QWidget* CCorrect1::make_preset_row() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    const struct {
        int id;
        const char* text;
        CurvePreset preset;
    } buttons[] = {{dialog179::contrast1, "ｺﾝﾄﾗｽﾄ１", CurvePreset::contrast1},
                   {dialog179::contrast2, "ｺﾝﾄﾗｽﾄ２", CurvePreset::contrast2},
                   {dialog179::reset, "RESET", CurvePreset::reset},
                   {dialog179::invert, "反転", CurvePreset::invert}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.text));
        button->setObjectName(QString::number(b.id));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, p = b.preset] { preset(p); });
        layout->addWidget(button);
    }
    return row;
}

void CCorrect1::preset(CurvePreset p) {
    curve_preset(state_, p);
    changed();
}

// Widget coordinates go to curve_readout unchanged, matching the display's 1:1 scale.
void CCorrect1::show_readout(int x, int y) {
    const CurveReadout r = curve_readout(x, y);
    original_->setText(QStringLiteral("元値 %1").arg(r.original));
    mapped_->setText(QStringLiteral("変値 %1").arg(r.mapped));
}

// curve_show must run before the updates so both widgets paint the recomputed maps.
void CCorrect1::changed() {
    curve_show(state_.curves);
    display_->update();
    strip_->update();
}

}  // namespace tav::app
