/*
 * Shows dialog 190 over a model that open_resize_dialog builds from the purpose and range. Control
 * changes write into model_, and show_model writes the whole model back to the controls with
 * showing_ raised so the toggled handlers ignore that rewrite. Typing a size updates the model and
 * rewrites only the other side. accept reads every edit and switch and asks accept_resize_dialog
 * for a choice, closing only when one is given.
 */
#include "operations/resize_dialog.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/dialog_helpers.hpp"

namespace tav::app {

namespace {

using namespace dialog190;

// The radio captions in the order of ResizeOrientation 1..8.
const char* const orientation_captions[8] = {"拡大／縮小のみ", "90度右回り",    "180度回転",
                                             "90度左回り",     "左右反転",      "反転90度右回り",
                                             "上下反転",       "反転90度左回り"};

// Fixed-width number edit whose objectName is its control id.
QLineEdit* number_edit(QWidget* parent, int id) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    edit->setFixedWidth(80);
    return edit;
}

QCheckBox* check_box(QWidget* parent, int id, const char* caption) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::number(id));
    return box;
}

}  // namespace

// The model is built in the initialiser list, before any control, so show_model has values to show
// once all controls exist.
CMySize3::CMySize3(ResizePurpose purpose, Rect range, QWidget* parent)
    : QDialog(parent), model_(open_resize_dialog(purpose, range)) {
    name_dialog(*this, 190);
    setWindowTitle(QStringLiteral("リサイズ／新規レイヤー"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(resize_intro_text(purpose).data(),
                                                   static_cast<int>(resize_intro_text(purpose).size())),
                                 this));
    auto* readout = new QLabel(QString::fromStdString(resize_range_text(model_)), this);
    readout->setObjectName(QString::number(range_text));
    layout->addWidget(readout);

    auto* grid = new QGridLayout;
    width_ = number_edit(this, new_width);
    height_ = number_edit(this, new_height);
    origin_x_ = number_edit(this, dialog190::origin_x);
    origin_y_ = number_edit(this, dialog190::origin_y);
    grid->addWidget(new QLabel(QStringLiteral("新しいサイズ X・Y"), this), 0, 0);
    grid->addWidget(width_, 0, 1);
    grid->addWidget(height_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("原点 X・Y"), this), 1, 0);
    grid->addWidget(origin_x_, 1, 1);
    grid->addWidget(origin_y_, 1, 2);
    layout->addLayout(grid);
    proportional_ = check_box(this, dialog190::proportional, "比例");
    resize_on_ = check_box(this, dialog190::resize_on, "新規サイズにリサイズ");
    layout->addWidget(proportional_);
    layout->addWidget(resize_on_);
    layout->addWidget(new QLabel(QStringLiteral("OFFなら通常切り出し。"), this));

    auto* options = new QGroupBox(this);
    auto* radios = new QGridLayout(options);
    for (int k = 0; k < 8; ++k) {
        radios_[k] = new QRadioButton(QString::fromUtf8(orientation_captions[k]), options);
        radios_[k]->setObjectName(QString::number(orientation_radios[k]));
        // Two per row: k=5 sits in row 2, column 1, and the mosaic box takes row 4 below them.
        radios->addWidget(radios_[k], k / 2, k % 2);
        connect(radios_[k], &QRadioButton::clicked, this, [this, k] {
            // Radio k is orientation k+1, since the orientations count from 1; the whole model is
            // shown again afterwards.
            choose_resize_orientation(model_, static_cast<ResizeOrientation>(k + 1));
            show_model();
        });
    }
    mosaic_ = check_box(options, dialog190::mosaic, "拡大でモザイク");
    radios->addWidget(mosaic_, 4, 0, 1, 2);
    layout->addWidget(options);
    layout->addWidget(make_ok_cancel(*this));

    show_model();
    // textEdited fires only on typing, not on setText, so show_model's writes never come back
    // here.
    connect(width_, &QLineEdit::textEdited, this, [this] { size_typed(true); });
    connect(height_, &QLineEdit::textEdited, this, [this] { size_typed(false); });
    for (QCheckBox* box : {proportional_, resize_on_, mosaic_})
        connect(box, &QCheckBox::toggled, this, [this] {
            // toggled also fires on setChecked, so without this guard show_model's own updates
            // would read half-shown switches and call show_model again.
            if (showing_) return;
            read_switches();
            show_model();
        });
}

void CMySize3::size_typed(bool width) {
    // Text that is no number is ignored and the model keeps its previous size.
    const std::optional<int> typed = resize_edit_number((width ? width_ : height_)->text().toStdString());
    if (!typed) return;
    if (width)
        type_resize_width(model_, *typed);
    else
        type_resize_height(model_, *typed);
    // Only the other side is written back, so the edit being typed into keeps its cursor.
    showing_ = true;
    (width ? height_ : width_)->setText(QString::number(width ? model_.height : model_.width));
    showing_ = false;
}

void CMySize3::read_switches() {
    model_.proportional = proportional_->isChecked();
    model_.resize_on = resize_on_->isChecked();
    model_.mosaic = mosaic_->isChecked();
}

void CMySize3::show_model() {
    showing_ = true;
    width_->setText(QString::number(model_.width));
    height_->setText(QString::number(model_.height));
    origin_x_->setText(QString::number(model_.origin_x));
    origin_y_->setText(QString::number(model_.origin_y));
    proportional_->setChecked(model_.proportional);
    resize_on_->setChecked(model_.resize_on);
    mosaic_->setChecked(model_.mosaic);
    // Orientations 1..8 index the radios 0..7.
    radios_[static_cast<int>(model_.orientation) - 1]->setChecked(true);
    // The sampling choice only matters while the part is scaled.
    mosaic_->setEnabled(model_.resize_on);
    showing_ = false;
}

void CMySize3::accept() {
    // The edits as they stand: a text that is no number counts as 0 and is refused.
    model_.width = resize_edit_number(width_->text().toStdString()).value_or(0);
    model_.height = resize_edit_number(height_->text().toStdString()).value_or(0);
    // An origin edit that is no number keeps the model's origin instead of becoming 0.
    model_.origin_x = resize_edit_number(origin_x_->text().toStdString()).value_or(model_.origin_x);
    model_.origin_y = resize_edit_number(origin_y_->text().toStdString()).value_or(model_.origin_y);
    read_switches();
    // The result is kept for choice(), which ask_resize reads after exec returns.
    choice_ = accept_resize_dialog(model_);
    if (!choice_) return;  // a size outside 1..10000 keeps the dialog open
    QDialog::accept();
}

}  // namespace tav::app
