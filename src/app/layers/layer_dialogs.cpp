/*
 * Builds two layer dialogs. Dialog 169 asks to confirm a layer-list operation. It shows up to two
 * operand boxes, each with RGB and alpha thumbnails, origin and size, above fixed notes. Dialog
 * 160 is a short help with four animated example pictures and the composite, RGB and alpha write
 * switches. It edits private copies of the table's three switch values, and show_switches redraws
 * the check boxes from those copies after each change.
 */
#include "layers/layer_dialogs.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "layers/layer_parameters.hpp"
#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"
#include "shell/rgba_image.hpp"

namespace tav::app {

namespace {

std::optional<LayerOperand> layer_operand(const LayerTable& table, int id, const char* title) {
    const CLayer2* layer = table.layer_at(table.find_layer(id));
    // An id that names no layer gives no operand, and its box is drawn empty.
    if (!layer) return std::nullopt;
    const RgbaBuffer& pixels = layer->pixels;
    return LayerOperand{QString::fromUtf8(title),
                        operand_thumbnail(table, pixels),
                        layer->origin_x,
                        layer->origin_y,
                        pixels.width,
                        pixels.height};
}

LayerOperand new_layer_operand(const AppState& state) {
    const LayerTable& table = state.layer_table;
    // A new layer is shown at origin (0,0) with the canvas size, its thumbnail drawn from the
    // current brush colour.
    return {QStringLiteral("新規レイヤー"),
            new_layer_thumbnail(table, state.brush.current_colour()),
            0,
            0,
            table.canvas_width,
            table.canvas_height};
}

// Fixed notes shown one per label below the operand boxes, in this order.
const char* const notes[] = {
    "<DEL>"
    "削除の注意点\nレイヤーから削除したとき、ウィンドウへの描画の動作は、\n不定になります。ウィンドウも閉じる"
    "ことをお勧めします。\n１枚めのレイヤーは、ウィンドウを閉じないと削除不可です。",
    "<ADD><INS>新規レイヤーの注意点\nこの状態でセーブはできません。\nADD/"
    "INSで作成したレイヤーをセーブをするためには、\nメニュー＞レイヤー操作＞LAYER >> "
    "WINを実行して、\nウィンドウを作成したのち、セーブしてください。",
    "<COPY><CHNG><MOVE>"
    "の注意点\nアクティブ画面とセレクト画面が同じだと無効。\nウィンドウが作成されてなければ指定できませんので"
    "注意。\n<CHNG><MOVE>で、1枚めレイヤーとの交換は、原点を、\n( 0 , 0 "
    ")にしてください。また、縦横サイズを同じにしてください。",
    "＃合成状態がおかしい時は、合成モードを確認してください。\n＃現在、レイヤーは８枚までしか使えません。",
};

}  // namespace

QImage thumbnail_image(const RgbaBuffer& t, bool alpha) {
    // The flag picks the alpha face of the thumbnail instead of the RGB face.
    return image_of(thumbnail_face(t, alpha));
}

OperandBox::OperandBox(int id, std::optional<LayerOperand> operand, QWidget* parent)
    : QWidget(parent), operand_(std::move(operand)) {
    setObjectName(QString::number(id));
    // The box's size is fixed at its own size hint, so the layout cannot stretch it.
    setFixedSize(sizeHint());
}

void OperandBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().windowText().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // An empty operand leaves only the framed background.
    if (!operand_) return;
    // The RGB thumbnail is drawn at (2,2) and the alpha one at (44,2). The title, position and
    // size lines follow at y 46, 66 and 86, each 136 by 18 pixels.
    p.drawImage(2, 2, thumbnail_image(operand_->thumbnail, false));
    p.drawImage(44, 2, thumbnail_image(operand_->thumbnail, true));
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    const auto line = [&p](int y, const QString& s) {
        p.drawText(QRect(2, y, 136, 18), Qt::AlignLeft | Qt::AlignVCenter, s);
    };
    line(46, operand_->title);
    line(66, QStringLiteral("Position x:%1 y:%2").arg(operand_->origin_x).arg(operand_->origin_y));
    line(86, QStringLiteral("Size x:%1 y:%2").arg(operand_->width).arg(operand_->height));
}

CLayerDlg3::CLayerDlg3(const AppState& state, LayerOperation op, QWidget* parent) : QDialog(parent) {
    name_dialog(*this, 169);
    setWindowTitle(QStringLiteral("レイヤーリストの変更"));
    const LayerTable& table = state.layer_table;
    std::optional<LayerOperand> left, right;
    // copy, exchange and move show select left and active right. insert shows select and the new
    // layer. add shows only the new layer, remove only the select layer, and none shows two empty
    // boxes.
    switch (op) {
        case LayerOperation::copy:
        case LayerOperation::exchange:
        case LayerOperation::move:
            left = layer_operand(table, table.select_id, "セレクト画面");
            right = layer_operand(table, table.active_id, "アクティブ画面");
            break;
        case LayerOperation::insert:
            left = layer_operand(table, table.select_id, "セレクト画面");
            right = new_layer_operand(state);
            break;
        case LayerOperation::add:
            left = new_layer_operand(state);
            break;
        case LayerOperation::remove:
            left = layer_operand(table, table.select_id, "セレクト画面");
            break;
        case LayerOperation::none:
            break;
    }
    auto* layout = new QVBoxLayout(this);
    auto* message = new QLabel(QString::fromUtf8(layer_operation_message(op)), this);
    message->setObjectName(QString::number(dialog169::message));
    layout->addWidget(message);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new OperandBox(dialog169::left_operand, left, this));
    // The right box is added even when it has no operand, so the layout keeps the same shape for
    // every operation.
    boxes->addWidget(new OperandBox(dialog169::right_operand, right, this));
    boxes->addStretch();
    layout->addLayout(boxes);
    for (const char* note : notes) {
        auto* label = new QLabel(QString::fromUtf8(note), this);
        QFont font = label->font();
        font.setPixelSize(11);
        label->setFont(font);
        layout->addWidget(label);
    }
    layout->addWidget(make_ok_cancel(*this));
}

bool confirm_layer_operation(const AppState& state, LayerOperation op, QWidget* parent) {
    CLayerDlg3 dialog(state, op, parent);
    // Modal; true only when the user accepts with OK.
    return dialog.exec() == QDialog::Accepted;
}

// ---- dialog 160 ----

namespace {

// The four small pictures: the same stroke drawn with one channel switched off, shown as RGB
// and as alpha. They only illustrate the buttons beside them.
// One of the four animated example pictures; the engine paints it.
class DemoPicture : public QWidget {
public:
    // frame is held by reference, so each paint reads the counter's current value as the dialog's
    // timer advances it. The counter must outlive the widget.
    DemoPicture(const DataTables& data, bool rgb_written, bool alpha_view, const int& frame, QWidget* parent)
        : QWidget(parent), data_(data), rgb_written_(rgb_written), alpha_view_(alpha_view), frame_(frame) {
        setObjectName(
            QStringLiteral("demo_%1_%2").arg(rgb_written ? "rgb" : "alpha", alpha_view ? "alpha" : "rgb"));
        setFixedSize(LayerPreviews::side, LayerPreviews::side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The demo writes exactly one channel: alpha is written whenever RGB is not.
        const RgbaBuffer picture =
            layer_help_picture(data_, rgb_written_, !rgb_written_, alpha_view_, frame_);
        QPainter(this).drawImage(0, 0, image_of(picture));
    }

private:
    const DataTables& data_;
    bool rgb_written_, alpha_view_;
    const int& frame_;
};

}  // namespace

// The three switches are copied, so clicks change only the dialog's values and never the table
// passed in.
CLayerDlg2::CLayerDlg2(const LayerTable& table, const DataTables& data, QWidget* parent)
    : QDialog(parent),
      composite_on_(table.composite_on),
      rgb_paint_(table.rgb_paint),
      alpha_paint_(table.alpha_paint) {
    name_dialog(*this, 160);
    setWindowTitle(QStringLiteral("簡易ヘルプ"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("合成ＯＮのとき、１枚めのウィンドウには合成結果が表示され、\n"
                                                "そこへの描画はセレクトしたレイヤーに入ります。\n"
                                                "RGB / alpha で、描き込むチャンネルを選びます。"),
                                 this));
    auto* grid = new QGridLayout;
    auto* rgb_off = new QPushButton(QStringLiteral("RGB-OFF alpha-ON"), this);
    rgb_off->setObjectName(QString::number(dialog160::rgb_off_alpha_on));
    auto* alpha_off = new QPushButton(QStringLiteral("RGB-ON alpha-OFF"), this);
    alpha_off->setObjectName(QString::number(dialog160::rgb_on_alpha_off));
    // Each row shows what its button's switches write: RGB-OFF alpha-ON, then RGB-ON alpha-OFF.
    grid->addWidget(new DemoPicture(data, false, false, frame_, this), 0, 0);
    grid->addWidget(new DemoPicture(data, false, true, frame_, this), 0, 1);
    grid->addWidget(rgb_off, 0, 2);
    grid->addWidget(new DemoPicture(data, true, false, frame_, this), 1, 0);
    grid->addWidget(new DemoPicture(data, true, true, frame_, this), 1, 1);
    grid->addWidget(alpha_off, 1, 2);
    layout->addLayout(grid);
    auto* boxes = new QHBoxLayout;
    composite_box_ = new QCheckBox(QStringLiteral("合成ＯＮ"), this);
    composite_box_->setObjectName(QString::number(dialog160::composite_on));
    rgb_box_ = new QCheckBox(QStringLiteral("RGB"), this);
    rgb_box_->setObjectName(QString::number(dialog160::rgb_paint));
    rgb_box_->setTristate(true);
    alpha_box_ = new QCheckBox(QStringLiteral("alpha"), this);
    alpha_box_->setObjectName(QString::number(dialog160::alpha_paint));
    alpha_box_->setTristate(true);
    boxes->addWidget(composite_box_);
    boxes->addWidget(rgb_box_);
    boxes->addWidget(alpha_box_);
    layout->addLayout(boxes);
    layout->addWidget(make_ok_cancel(*this));

    // Each button turns compositing on with one channel written. RGB-OFF alpha-ON sets rgb 0 and
    // alpha 1; RGB-ON alpha-OFF sets the reverse.
    connect(rgb_off, &QPushButton::clicked, this, [this] { set_all(1, 0, 1); });
    connect(alpha_off, &QPushButton::clicked, this, [this] { set_all(1, 1, 0); });
    connect(composite_box_, &QCheckBox::clicked, this, [this] {
        // Toggles between 0 and 1, whatever nonzero value the table held.
        composite_on_ = composite_on_ ? 0 : 1;
        show_switches();
    });
    const auto write_enable = [this](bool alpha) {
        // The same rule as the panel's, on the copies.
        LayerTable copy;
        copy.composite_on = composite_on_;
        copy.rgb_paint = rgb_paint_;
        copy.alpha_paint = alpha_paint_;
        toggle_write_enable(copy, alpha);
        rgb_paint_ = copy.rgb_paint;
        alpha_paint_ = copy.alpha_paint;
        show_switches();
    };
    connect(rgb_box_, &QCheckBox::clicked, this, [write_enable] { write_enable(false); });
    connect(alpha_box_, &QCheckBox::clicked, this, [write_enable] { write_enable(true); });
    show_switches();

    animation_.setInterval(60);
    // Every 60 ms the frame counter goes up by one, and only the demo pictures repaint.
    connect(&animation_, &QTimer::timeout, this, [this] {
        ++frame_;
        for (QWidget* w : findChildren<QWidget*>())
            if (dynamic_cast<DemoPicture*>(w)) w->update();
    });
    animation_.start();
}

void CLayerDlg2::set_all(int composite, int rgb, int alpha) {
    composite_on_ = composite;
    rgb_paint_ = rgb;
    alpha_paint_ = alpha;
    show_switches();
}

void CLayerDlg2::show_switches() {
    composite_box_->setCheckState(composite_on_ ? Qt::Checked : Qt::Unchecked);
    // While compositing is off, both channel boxes show the partial state, whatever their stored
    // values; this is why they are tristate. A click cycles Qt's own state first, and this call
    // then overwrites it from the copies.
    rgb_box_->setCheckState(!composite_on_ ? Qt::PartiallyChecked : rgb_paint_ ? Qt::Checked : Qt::Unchecked);
    alpha_box_->setCheckState(!composite_on_ ? Qt::PartiallyChecked
                              : alpha_paint_ ? Qt::Checked
                                             : Qt::Unchecked);
}

}  // namespace tav::app
