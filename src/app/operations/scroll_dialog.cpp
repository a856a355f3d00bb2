/*
 * Builds the scroll dialog: a preview area, two scroll bars, offset and stretch edits and a
 * readout, all kept in step with a ScrollDialogModel that the engine functions change. Each input
 * (a drag, a bar move, typed offsets or stretch) goes to an engine call on model_. show_model then
 * writes the model back into the controls while showing_ is set, so their own change signals do
 * not feed back into the model. The preview is drawn from picture_ and the model by
 * scroll_preview: at once after a drag, 100 ms after show_model through bar_timer_, and every 500
 * ms through refresh_timer_.
 */
#include "operations/scroll_dialog.hpp"

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "operations/edit_number.hpp"
#include "shell/dialog_helpers.hpp"

namespace tav::app {

// The 200 x 200 picture area: draws the engine's preview and turns drags into moves.
class ScrollPreview : public QWidget {
public:
    // The area is a child of the dialog and keeps a reference to it, so a drag can call the
    // dialog's private dragged().
    explicit ScrollPreview(CScroll1& dialog) : QWidget(&dialog), dialog_(dialog) {
        setObjectName(QString::number(dialog207::preview));
        setFixedSize(scroll_preview_side, scroll_preview_side);
    }
    // The buffer is taken by value and moved in; update() only schedules a repaint, so several
    // previews set in a row are painted once.
    void set_preview(RgbaBuffer pixels) {
        preview_ = std::move(pixels);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Before the first preview is set, the buffer is empty and the area stays unpainted.
        if (preview_.empty()) return;
        // The window shows colour only: alpha is left out.
        const QImage image(preview_.bytes.data(), preview_.width, preview_.height, preview_.width * 4,
                           QImage::Format_RGBX8888);
        // The QImage wraps preview_'s bytes without copying them, with a stride of four bytes per
        // pixel; this is sound only because the image lives no longer than this call.
        painter.drawImage(0, 0, image);
    }
    // Only the press point is kept; the drag itself is measured in mouseMoveEvent.
    void mousePressEvent(QMouseEvent* event) override { last_ = event->position().toPoint(); }
    // Each move sends only the step since the last point. A press at (10,10) and a move to (13,8)
    // pass (3,-2), and the next move is measured from (13,8).
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton)) return;
        const QPoint at = event->position().toPoint();
        dialog_.dragged(at.x() - last_.x(), at.y() - last_.y());
        last_ = at;
    }

private:
    CScroll1& dialog_;
    RgbaBuffer preview_;
    QPoint last_;
};

namespace {

using namespace dialog207;

// Makes an 80-pixel-wide edit named by its control id.
QLineEdit* number_edit(QWidget* parent, int id) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setFixedWidth(80);
    return edit;
}

// The range is 0..size inclusive, so with a width of 640 the bar reaches both 0 and 640; each step
// is one pixel.
QScrollBar* bar(QWidget* parent, int id, Qt::Orientation orientation, int size) {
    auto* b = new QScrollBar(orientation, parent);
    b->setObjectName(QString::number(id));
    b->setRange(0, size);
    b->setSingleStep(1);
    return b;
}

// When edit_number finds no number in the text, the fallback is used, so unreadable text leaves
// that side of the model as it was.
std::int64_t typed_number(const QLineEdit* edit, int fallback) {
    return edit_number(edit->text().toStdString()).value_or(fallback);
}

}  // namespace

// picture_ is a reference: the buffer passed in must outlive the dialog. The model starts from the
// picture's size.
CScroll1::CScroll1(const RgbaBuffer& picture, QWidget* parent)
    : QDialog(parent), picture_(picture), model_(open_scroll_dialog(picture.width, picture.height)) {
    name_dialog(*this, 207);
    setWindowTitle(QStringLiteral("スクロール"));
    auto* layout = new QGridLayout(this);
    preview_ = new ScrollPreview(*this);
    // The bar ranges come from the model's width and height, which open_scroll_dialog set.
    bar_x_ = bar(this, dialog207::bar_x, Qt::Horizontal, model_.width);
    bar_y_ = bar(this, dialog207::bar_y, Qt::Vertical, model_.height);
    layout->addWidget(preview_, 0, 0);
    layout->addWidget(bar_y_, 0, 1);
    layout->addWidget(bar_x_, 1, 0);

    auto* side = new QVBoxLayout;
    readout_ = new QLabel(this);
    readout_->setObjectName(QString::number(offset_text));
    side->addWidget(readout_);
    auto* edits = new QGridLayout;
    offset_x_ = number_edit(this, dialog207::offset_x);
    offset_y_ = number_edit(this, dialog207::offset_y);
    stretch_x_ = number_edit(this, dialog207::stretch_x);
    stretch_y_ = number_edit(this, dialog207::stretch_y);
    edits->addWidget(new QLabel(QStringLiteral("移動 X・Y"), this), 0, 0);
    edits->addWidget(offset_x_, 0, 1);
    edits->addWidget(offset_y_, 0, 2);
    edits->addWidget(new QLabel(QStringLiteral("伸縮 Ｘ・Ｙ"), this), 1, 0);
    edits->addWidget(stretch_x_, 1, 1);
    edits->addWidget(stretch_y_, 1, 2);
    side->addLayout(edits);
    side->addWidget(new QLabel(
        QStringLiteral(
            "画面でマウスを\n動かすとスクロール\n\nバーを動かすと、\n上下／左右が繋がる\nデータを作ります"),
        this));
    side->addStretch();
    // The side column spans both rows, beside the preview and the horizontal bar.
    layout->addLayout(side, 0, 2, 2, 1);
    layout->addWidget(make_ok_cancel(*this), 2, 0, 1, 3);

    // Because show_model restarts this one-shot timer each time, a quick run of bar moves redraws
    // the preview once, 100 ms after the last move.
    bar_timer_.setSingleShot(true);
    bar_timer_.setInterval(100);
    connect(&bar_timer_, &QTimer::timeout, this, [this] { redraw_preview(); });
    refresh_timer_.setInterval(500);
    connect(&refresh_timer_, &QTimer::timeout, this, [this] { redraw_preview(); });
    refresh_timer_.start();
    connect(bar_x_, &QScrollBar::valueChanged, this, [this](int v) {
        // While show_model sets the bars itself, their valueChanged is ignored; otherwise the
        // model's own offset would be sent back to the engine as a bar move.
        if (showing_) return;
        move_scroll_bar_x(model_, v);
        show_model();
    });
    connect(bar_y_, &QScrollBar::valueChanged, this, [this](int v) {
        if (showing_) return;
        move_scroll_bar_y(model_, v);
        show_model();
    });
    // editingFinished comes on Enter or when the edit loses focus; each offset edit sends both
    // offsets together.
    for (QLineEdit* e : {offset_x_, offset_y_})
        connect(e, &QLineEdit::editingFinished, this, [this] { offsets_typed(); });
    for (QLineEdit* e : {stretch_x_, stretch_y_})
        connect(e, &QLineEdit::editingFinished, this, [this] { stretch_typed(); });
    // show_model never writes the stretch edits, so they need a starting text here.
    stretch_x_->setText(QStringLiteral("0"));
    stretch_y_->setText(QStringLiteral("0"));
    show_model();
    // Draws the first preview at once instead of waiting for the 100 ms timer that show_model
    // started.
    redraw_preview();
}

// Called by ScrollPreview with the pixel step of a drag. It redraws at once, so the picture
// follows the mouse.
void CScroll1::dragged(int dx, int dy) {
    drag_scroll_preview(model_, dx, dy);
    show_model();
    redraw_preview();
}

void CScroll1::offsets_typed() {
    if (showing_) return;
    // Both edits are read; a side whose text is not a number keeps the model's value.
    type_scroll_offset(model_, typed_number(offset_x_, model_.offset_x),
                       typed_number(offset_y_, model_.offset_y));
    show_model();
}

void CScroll1::stretch_typed() {
    if (showing_) return;
    type_scroll_stretch(model_, typed_number(stretch_x_, model_.stretch_x),
                        typed_number(stretch_y_, model_.stretch_y));
    // Only the stretch edits are rewritten, showing the stretch the engine kept. The bars, offsets
    // and timer are left alone.
    showing_ = true;
    stretch_x_->setText(QString::number(model_.stretch_x));
    stretch_y_->setText(QString::number(model_.stretch_y));
    showing_ = false;
}

// Rewrites the bars, the offset edits and the readout from the model. It then restarts the
// one-shot timer, so the redraw is left to the timer.
void CScroll1::show_model() {
    showing_ = true;
    bar_x_->setValue(model_.offset_x);
    bar_y_->setValue(model_.offset_y);
    offset_x_->setText(QString::number(model_.offset_x));
    offset_y_->setText(QString::number(model_.offset_y));
    readout_->setText(QStringLiteral("X:%1 Y:%2").arg(model_.offset_x).arg(model_.offset_y));
    showing_ = false;
    bar_timer_.start();
}

void CScroll1::redraw_preview() {
    preview_->set_preview(scroll_preview(picture_, model_));
}

void CScroll1::accept() {
    // Edits typed into and left without Enter still count.
    offsets_typed();
    // Offsets go to the model before the stretch, and both before the dialog closes, so amount()
    // reflects them.
    stretch_typed();
    QDialog::accept();
}

}  // namespace tav::app
