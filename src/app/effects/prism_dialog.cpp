/*
 * Lets the user shift the red, green and blue components apart, drawing a test screen that shows
 * the result. PrismPad rebuilds that screen on each paint from the dialog's sample and its current
 * settings_. A left press starts a drag held in drag_, and moves pass through prism_drag. When
 * prism_drag reports a change, changed() refreshes the three offset labels and repaints the pad.
 * The radio buttons pick the colour that dragging moves, and RESET goes through prism_reset.
 */
#include "effects/prism_dialog.hpp"

#include <QButtonGroup>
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

// The test screen's place in the pad.
constexpr int screen_left = (PrismPad::side - prism_test_side) / 2;

}  // namespace

PrismPad::PrismPad(CPrism1& dialog) : dialog_(dialog) {
    setObjectName(QString::number(dialog177::test_screen));
    setFixedSize(side, side);
}

void PrismPad::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(64, 64, 64));
    // Because the screen is rebuilt here from sample_ and settings_, any settings change only
    // needs update() to show.
    const std::vector<std::uint8_t> screen = prism_test_screen(dialog_.sample_, dialog_.settings_);
    // QImage wraps the vector's bytes without copying, so `screen` must outlive drawImage; the
    // stride is three bytes per RGB888 pixel with no row padding.
    const QImage image(screen.data(), prism_test_side, prism_test_side, prism_test_side * 3,
                       QImage::Format_RGB888);
    p.drawImage(screen_left, screen_left, image);
}

void PrismPad::mousePressEvent(QMouseEvent* event) {
    // Only the left button starts a drag; moves are always passed on, and whether they change
    // anything is left to prism_drag and the state in drag_.
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    prism_press(drag_, at.x(), at.y());
}

void PrismPad::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (prism_drag(dialog_.settings_, drag_, at.x(), at.y())) dialog_.changed();
}

void PrismPad::mouseReleaseEvent(QMouseEvent*) {
    prism_release(drag_);
}

CPrism1::CPrism1(const PrismSettings& start, std::vector<std::uint8_t> sample, QWidget* parent)
    : QDialog(parent), settings_(start), sample_(std::move(sample)) {
    name_dialog(*this, 177);
    setWindowTitle(QStringLiteral("プリズム"));
    pad_ = new PrismPad(*this);

    auto* colours = new QVBoxLayout;
    auto* group = new QButtonGroup(this);
    const char* names[3] = {"RED", "GREEN", "BLUE"};
    for (int c = 0; c < 3; ++c) {
        auto* radio = new QRadioButton(QString::fromUtf8(names[c]));
        radio->setObjectName(QString::number(dialog177::red + c));
        // Button ids 0 to 2 equal the colour index, so idClicked hands prism_select_colour the
        // colour directly.
        radio->setChecked(c == settings_.selected);
        group->addButton(radio, c);
        labels_[c] = new QLabel;
        labels_[c]->setObjectName(QString::number(dialog177::label_red + c));
        auto* row = new QHBoxLayout;
        row->addWidget(radio);
        row->addWidget(labels_[c]);
        colours->addLayout(row);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int c) { prism_select_colour(settings_, c); });
    auto* reset = new QPushButton(QStringLiteral("RESET"));
    reset->setObjectName(QString::number(dialog177::reset));
    // Without this, a focused RESET would become the dialog's default button and Enter would reset
    // instead of confirming.
    reset->setAutoDefault(false);
    connect(reset, &QPushButton::clicked, this, [this] {
        prism_reset(settings_);
        changed();
    });
    colours->addWidget(reset);
    colours->addWidget(new QLabel(
        QStringLiteral("画像を赤、青、緑の成分ごとに、\nずらして合成します。\nずらしたい色を選択して、\n"
                       "テスト画面でマウスを動かして\n設定します。")));
    colours->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(pad_);
    top->addLayout(colours);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(make_ok_cancel(*this));
    // Fills the labels once all three exist; changed() dereferences every entry of labels_.
    changed();
}

void CPrism1::changed() {
    for (int c = 0; c < 3; ++c) labels_[c]->setText(QString::fromStdString(prism_label(settings_, c)));
    pad_->update();
}

}  // namespace tav::app
