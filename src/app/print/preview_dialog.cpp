/*
 * Builds the print preview dialog: the picture on its paper, the orientation radios, an editable
 * resolution list with a button that takes a typed number, and the paper's name. Every control
 * writes straight into the caller's PrintSettings and then calls changed(). changed() shows the
 * paper name and the resolution again and asks the picture to repaint. The dialog keeps no copy of
 * the settings, so a choice made before "Cancel" stays in them. PrintPreviewPicture holds
 * references to the picture and the settings and renders anew on each paint, so it follows any
 * change once update() is called.
 */
#include "print/preview_dialog.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "shell/dialog_helpers.hpp"
#include "shell/print_layout.hpp"
#include "shell/rgba_image.hpp"

namespace tav::app {

// Both references must outlive the widget; it stores no rendered image.
PrintPreviewPicture::PrintPreviewPicture(const CDIB& picture, const PrintSettings& settings)
    : picture_(picture), settings_(settings) {
    setObjectName(QString::number(dialog209::preview));
    setFixedSize(preview_side, preview_side);
}

void PrintPreviewPicture::paintEvent(QPaintEvent*) {
    // The page is rendered again on every paint from the current settings; an empty result leaves
    // the widget blank.
    const RgbaBuffer area = render_print_preview(picture_, settings_);
    if (area.empty()) return;
    QPainter(this).drawImage(0, 0, image_of(area));
}

CPreview1::CPreview1(PrintSettings& settings, const CDIB& picture, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    name_dialog(*this, 209);
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    // Made without a parent; the layout below gives it one, as it does the radios and the list.
    preview_ = new PrintPreviewPicture(picture, settings_);

    auto* orientations = new QButtonGroup(this);
    auto* portrait = new QRadioButton(QStringLiteral("縦"));
    portrait->setObjectName(QString::number(dialog209::portrait));
    auto* landscape = new QRadioButton(QStringLiteral("横"));
    landscape->setObjectName(QString::number(dialog209::landscape));
    // The button ids are the enum values, so the id from idClicked casts straight back to a
    // PrintOrientation.
    orientations->addButton(portrait, static_cast<int>(PrintOrientation::portrait));
    orientations->addButton(landscape, static_cast<int>(PrintOrientation::landscape));
    (settings_.orientation == PrintOrientation::landscape ? landscape : portrait)->setChecked(true);
    connect(orientations, &QButtonGroup::idClicked, this, [this](int id) {
        settings_.orientation = static_cast<PrintOrientation>(id);
        changed();
    });

    resolution_ = new QComboBox;
    resolution_->setObjectName(QString::number(dialog209::resolution));
    // The list is editable so that any number can be typed; NoInsert keeps typed numbers out of
    // the list.
    resolution_->setEditable(true);
    resolution_->setInsertPolicy(QComboBox::NoInsert);
    for (int dpi : print_resolutions) resolution_->addItem(QString::number(dpi));
    // Picking an entry sets the resolution through resolution_at_index; changed() blocks this
    // signal while it moves the selection itself.
    connect(resolution_, &QComboBox::currentIndexChanged, this,
            [this](int index) { set_dpi(resolution_at_index(index)); });
    // Enter in the box takes the typed number, as the button does, rather than printing.
    connect(resolution_->lineEdit(), &QLineEdit::returnPressed, this, &CPreview1::take_typed_dpi);
    auto* take = new QPushButton(QStringLiteral("DPI変更"));
    take->setObjectName(QString::number(dialog209::take_typed_dpi));
    // Not an auto-default button, so Enter in the dialog does not press it by focus.
    take->setAutoDefault(false);
    connect(take, &QPushButton::clicked, this, &CPreview1::take_typed_dpi);

    paper_name_ = new QLabel;
    paper_name_->setObjectName(QString::number(dialog209::paper_name));

    auto* controls = new QVBoxLayout;
    controls->addWidget(
        new QLabel(QStringLiteral("画像解像度を優先して印刷します。\n用紙サイズ、印刷位置は目安です。")));
    controls->addWidget(paper_name_);
    controls->addWidget(portrait);
    controls->addWidget(landscape);
    auto* dpi_row = new QHBoxLayout;
    dpi_row->addWidget(resolution_);
    dpi_row->addWidget(new QLabel(QStringLiteral("DPI")));
    controls->addLayout(dpi_row);
    controls->addWidget(take);
    controls->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(preview_);
    top->addLayout(controls);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    QDialogButtonBox* buttons = make_ok_cancel(*this, QStringLiteral("印刷"));
    // Enter must not print by accident while a number is typed.
    for (QAbstractButton* b : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(b)) {
            push->setDefault(false);
            push->setAutoDefault(false);
        }
    layout->addWidget(buttons);
    // Fills in the paper name and resolution from the settings before the dialog is shown.
    changed();
}

// The resolution goes into the caller's settings at once; changed() then shows it and repaints.
void CPreview1::set_dpi(int dpi) {
    settings_.image_dpi = dpi;
    changed();
}

void CPreview1::take_typed_dpi() {
    // A number the program cannot print at is refused: the box shows the resolution in use again.
    if (const auto dpi = typed_image_dpi(resolution_->currentText().toStdString())) {
        set_dpi(*dpi);
        return;
    }
    // changed() writes settings_.image_dpi back into the box, so the refused text is replaced.
    changed();
}

void CPreview1::changed() {
    // The paper name is read from paper_sketch for the kept paper size.
    paper_name_->setText(QString::fromUtf8(paper_sketch(settings_.paper_size).name));
    {
        // The list's selection follows the resolution, so that choosing any entry, even the one
        // chosen before a number was typed, takes effect.
        const QSignalBlocker quiet(resolution_);
        resolution_->setCurrentIndex(index_of_resolution(settings_.image_dpi));
    }
    // Setting the index puts the entry's text into the edit, so the exact resolution is written
    // after it; a resolution that no entry lists still shows as typed.
    resolution_->setEditText(QString::number(settings_.image_dpi));
    // Repaints the picture, which renders from the settings just changed.
    preview_->update();
}

}  // namespace tav::app
