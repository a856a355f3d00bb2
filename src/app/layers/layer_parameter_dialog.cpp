/*
 * Edits one layer's parameters on a copy in a modal dialog and writes them into the layer table
 * only on OK. Each control's handler changes copy_ through a helper such as toggle_mask or
 * choose_composite_mode and then calls show_copy, which sets every control from the copy and
 * renders the three previews, so the copy, not the widget states, decides what is shown. The
 * density bar is its own widget: it maps pointer positions to a density and signals the choice.
 * open_layer_parameters builds the dialog from the layer found by id, looks the id up again after
 * exec, applies the copy and refreshes the composite window and the layer's own window, and emits
 * layers_changed.
 */
#include "layers/layer_parameter_dialog.hpp"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "image/view_focus.hpp"
#include "image/window_setup.hpp"
#include "shell/dialog_helpers.hpp"
#include "shell/rgba_image.hpp"
#include "shell/tav0_app.hpp"

namespace tav::app {

namespace {

constexpr int max_name_length = 255;
constexpr int preview_scale = 2;  // the 40 x 40 examples are hard to read at their own size

// Each side is doubled, so a 40 x 40 example becomes 80 x 80; QImage::scaled with its default
// arguments ignores the aspect ratio and uses the fast transformation.
QPixmap pixmap_of(const RgbaBuffer& picture) {
    return QPixmap::fromImage(
        image_of(picture).scaled(picture.width * preview_scale, picture.height * preview_scale));
}

}  // namespace

DensityBarWidget::DensityBarWidget(QWidget* parent) : QWidget(parent) {
    // One column more than the bar: the pointer at its right edge still counts.
    setFixedSize(DensityBar::width + 1, DensityBar::height);
    setCursor(Qt::PointingHandCursor);
}

void DensityBarWidget::set_density(int density) {
    density_ = density;
    update();
}

void DensityBarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(0, 0, DensityBar::width, DensityBar::height, QColor(40, 40, 40));
    // The light part is (density + 3) / 4 columns wide, leaving one dark row above and below:
    // density 255 gives 64 columns, 1 gives 1, 0 gives none.
    painter.fillRect(0, 1, (density_ + 3) / 4, DensityBar::height - 2, QColor(230, 230, 230));
}

void DensityBarWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pick(event->position().toPoint());
}

void DensityBarWidget::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) pick(event->position().toPoint());
}

// Only a point that density_from_bar accepts changes anything; the widget is redrawn before the
// choice is signalled to the dialog.
void DensityBarWidget::pick(QPoint at) {
    // The widget stands where the bar sits in the dialog's own coordinates.
    if (const auto density = density_from_bar(DensityBar::x + at.x(), DensityBar::y + at.y())) {
        set_density(*density);
        emit density_chosen(*density);
    }
}

// Controls are built top to bottom in one vertical layout, and add_check appends to that same
// layout, so the order of calls is the order on screen. Apart from the text edits, no control is
// set from start here; show_copy at the end sets them all from the copy.
CMySize2::CMySize2(const LayerParameters& start, const LayerParameterContext& context, QWidget* parent)
    : QDialog(parent), copy_(start), context_(context) {
    name_dialog(*this, 156);
    setWindowTitle(QStringLiteral("パラメータ／モード変更"));
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QHBoxLayout;
    auto* position = new QLabel(QStringLiteral("%1 枚めレイヤー").arg(context.position), this);
    position->setObjectName(QString::number(dialog156::position));
    auto* size =
        new QLabel(QStringLiteral("画像サイズ x:%1 y:%2").arg(context.width).arg(context.height), this);
    size->setObjectName(QString::number(dialog156::size));
    heading->addWidget(position);
    heading->addWidget(size);
    layout->addLayout(heading);

    auto* name_row = new QHBoxLayout;
    name_row->addWidget(new QLabel(QStringLiteral("ファイル名"), this));
    name_edit_ = new QLineEdit(QString::fromStdString(start.file_name), this);
    name_edit_->setObjectName(QString::number(dialog156::name));
    name_edit_->setMaxLength(max_name_length);
    name_row->addWidget(name_edit_);
    layout->addLayout(name_row);
    // textEdited fires only for user edits, not for the text given at construction, so the name
    // follows the copy on every keystroke; the origin edits, by contrast, are read only in accept.
    connect(name_edit_, &QLineEdit::textEdited, this,
            [this](const QString& text) { copy_.file_name = text.toStdString(); });

    auto* origin = new QGridLayout;
    origin->addWidget(new QLabel(QStringLiteral("X : 原点       Y : 原点"), this), 0, 0, 1, 2);
    origin_x_edit_ = new QLineEdit(QString::number(start.origin_x), this);
    origin_x_edit_->setObjectName(QString::number(dialog156::origin_x));
    origin_y_edit_ = new QLineEdit(QString::number(start.origin_y), this);
    origin_y_edit_->setObjectName(QString::number(dialog156::origin_y));
    origin->addWidget(origin_x_edit_, 1, 0);
    origin->addWidget(origin_y_edit_, 1, 1);
    origin->addWidget(new QLabel(QStringLiteral("( 注 )１枚め画面の原点は( 0,0 )となります。"), this), 2, 0,
                      1, 2);
    layout->addLayout(origin);

    mask_ = add_check(dialog156::mask, QStringLiteral("アルファマスクを使う"));
    mask_inverted_ = add_check(dialog156::mask_inverted, QStringLiteral("アルファマスクを反転"));
    // Tristate so that show_copy can show "no mask" as partially checked; a click still goes
    // through toggle_mask_inverted, and show_copy then overwrites whatever state Qt toggled to.
    mask_inverted_->setTristate(true);
    connect(mask_, &QCheckBox::clicked, this, [this] {
        toggle_mask(copy_);
        show_copy();
    });
    connect(mask_inverted_, &QCheckBox::clicked, this, [this] {
        toggle_mask_inverted(copy_);
        show_copy();
    });

    modes_ = new QButtonGroup(this);
    const std::pair<int, const char*> radios[] = {
        {dialog156::composite_alpha, "アルファ合成 （ 通常 ）"},
        {dialog156::composite_black_subtract, "線描き用合成：黒引き算"},
        {dialog156::composite_white_add, "光学合成用：白足し算"},
        {dialog156::composite_black_cut, "黒ぬき合成"},
        {dialog156::composite_white_cut, "白ぬき合成"}};
    // The button id is the composite mode index, 0 to composite_mode_count - 1; show_copy looks up
    // that same id, and idClicked passes it to choose_composite_mode.
    for (int mode = 0; mode < composite_mode_count; ++mode) {
        auto* radio = new QRadioButton(QString::fromUtf8(radios[mode].second), this);
        radio->setObjectName(QString::number(radios[mode].first));
        modes_->addButton(radio, mode);
        layout->addWidget(radio);
    }
    connect(modes_, &QButtonGroup::idClicked, this, [this](int mode) {
        choose_composite_mode(copy_, mode);
        show_copy();
    });

    auto* correct_row = new QHBoxLayout;
    colour_correct_ = new QCheckBox(QStringLiteral("合成色補正を使う"), this);
    colour_correct_->setObjectName(QString::number(dialog156::colour_correct));
    correct_row->addWidget(colour_correct_);
    correct_row->addWidget(new QLabel(QStringLiteral("( ｺﾚｸｼｮﾝﾊﾟﾈﾙで設定 )"), this));
    layout->addLayout(correct_row);
    connect(colour_correct_, &QCheckBox::clicked, this, [this](bool on) {
        // Stored as 1 or 0; show_copy treats only 1 as checked.
        copy_.colour_correct = on ? 1 : 0;
        show_copy();
    });

    auto* density_row = new QHBoxLayout;
    density_row->addWidget(new QLabel(QStringLiteral("アルファ合成濃度補正"), this));
    density_bar_ = new DensityBarWidget(this);
    density_bar_->setObjectName("density_bar");
    density_row->addWidget(density_bar_);
    auto* no_correction = new QPushButton(QStringLiteral("補正しない"), this);
    no_correction->setObjectName(QString::number(dialog156::no_correction));
    // Without autoDefault the button does not become the dialog's default when it has focus, so
    // Enter still goes to OK.
    no_correction->setAutoDefault(false);
    density_row->addWidget(no_correction);
    density_row->addStretch();
    layout->addLayout(density_row);
    connect(density_bar_, &DensityBarWidget::density_chosen, this, [this](int density) {
        copy_.density = density;
        show_copy();
    });
    connect(no_correction, &QPushButton::clicked, this, [this] {
        // 255 is also the bar's starting density and draws it full: (255 + 3) / 4 = 64 columns.
        copy_.density = 255;
        show_copy();
    });

    flip_x_ = add_check(dialog156::flip_left_right, QStringLiteral("左右反転表示モード"));
    flip_y_ = add_check(dialog156::flip_up_down, QStringLiteral("上下反転表示モード"));
    connect(flip_x_, &QCheckBox::clicked, this, [this] {
        // Bit 1 is left-right and bit 2 is up-down; show_copy reads them back with & 1 and & 2.
        toggle_display_flip(copy_, 1);
        show_copy();
    });
    connect(flip_y_, &QCheckBox::clicked, this, [this] {
        toggle_display_flip(copy_, 2);
        show_copy();
    });
    layout->addWidget(new QLabel(QStringLiteral("表示状態のみを反転します。\nデータそのものは反転しません。\n"
                                                "データの反転は、メニュー＞画像操作\nで、行ってください。"),
                                 this));
    checker_ = add_check(dialog156::checker, QStringLiteral("アルファマスクの市松表示"));
    connect(checker_, &QCheckBox::clicked, this, [this](bool on) {
        copy_.checker_display = on ? 1 : 0;
        show_copy();
    });

    layout->addWidget(new QLabel(QStringLiteral("下地        合成データ"), this));
    auto* preview_row = new QHBoxLayout;
    // In the order base, layer, result, the order in which show_copy fills them.
    for (int i = 0; i < 3; ++i) {
        previews_[i] = new QLabel(this);
        previews_[i]->setObjectName(QString::number(dialog156::previews[i]));
        preview_row->addWidget(previews_[i]);
    }
    preview_row->addStretch();
    layout->addLayout(preview_row);
    layout->addWidget(new QLabel(QStringLiteral("RGB | alpha"), this));
    auto* note =
        new QLabel(QStringLiteral("１枚めレイヤーにアルファマスクを使うと、他レイヤーすべてがマスクされます。"
                                  "濃度補正はレイヤー単位で指定されます。"),
                   this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(make_ok_cancel(*this));
    show_copy();
}

// Needs the vertical layout from the constructor, since layout() returns it; the box goes below
// everything added so far.
QCheckBox* CMySize2::add_check(int id, const QString& text) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::number(id));
    layout()->addWidget(box);
    return box;
}

void CMySize2::show_copy() {
    // The copy decides; a click has already toggled the box, so every state is set again here.
    const MaskMode mask = as_mask_mode(copy_.mask_mode);
    mask_->setChecked(mask != MaskMode::none);
    // No mask gives partially checked, an inverted mask gives checked, and any other mask gives
    // unchecked.
    mask_inverted_->setCheckState(mask == MaskMode::none       ? Qt::PartiallyChecked
                                  : mask == MaskMode::inverted ? Qt::Checked
                                                               : Qt::Unchecked);
    // button() returns null for an id not in the group, and then the radios keep whatever state
    // they had.
    if (QAbstractButton* mode = modes_->button(copy_.composite_mode)) mode->setChecked(true);
    colour_correct_->setChecked(copy_.colour_correct == 1);
    density_bar_->set_density(copy_.density);
    flip_x_->setChecked((copy_.display_flip & 1) != 0);
    flip_y_->setChecked((copy_.display_flip & 2) != 0);
    checker_->setChecked(copy_.checker_display == 1);

    // Without a full context the controls are still in step, but the previews keep their last
    // pictures, or none at all at first.
    if (!context_.table || !context_.data || !context_.correction) return;
    // position == 1 tells the renderer that this is the first layer, whose mask affects all the
    // others.
    const LayerPreviews p = make_layer_previews(copy_, context_.position == 1, *context_.table,
                                                *context_.data, *context_.correction);
    previews_[0]->setPixmap(pixmap_of(p.base));
    previews_[1]->setPixmap(pixmap_of(p.layer));
    previews_[2]->setPixmap(pixmap_of(p.result));
}

// Both fields are parsed before either is stored: " -12 " gives -12, while "1.5" or an empty field
// stops at that field with a warning, and the dialog stays open with the copy's origin unchanged.
void CMySize2::accept() {
    int origin[2] = {0, 0};
    QLineEdit* edits[2] = {origin_x_edit_, origin_y_edit_};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        origin[i] = edits[i]->text().trimmed().toInt(&ok);
        if (!ok) {
            QMessageBox::warning(this, windowTitle(), QStringLiteral("整数を入力してください。"));
            edits[i]->setFocus();
            edits[i]->selectAll();
            return;
        }
    }
    copy_.origin_x = origin[0];
    copy_.origin_y = origin[1];
    QDialog::accept();
}

bool open_layer_parameters(CTav0App& app, int layer_id, QWidget* parent) {
    AppState& state = app.state();
    LayerTable& table = state.layer_table;
    const int position = table.find_layer(layer_id);
    const CLayer2* layer = table.layer_at(position);
    // When no layer is found, nothing is shown and the caller gets false.
    if (!layer) return false;

    const LayerParameterContext context{position, layer->pixels.width, layer->pixels.height,
                                        &table,   &state.data,         &state.composite_correction};
    // The layer pointer is not used after exec; after it, only the id is trusted.
    CMySize2 dialog(parameters_of(*layer), context, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The table may have changed while the dialog was open.
    if (!table.find_layer(layer_id)) return false;

    const LayerApplyResult result =
        apply_layer_parameters(table, layer_id, dialog.parameters(), state.composite_correction);
    emit app.layers_changed();
    // The base window is refreshed only when compositing reports a region, and it is told whether
    // the origin moved.
    if (result.composited)
        if (ImageWindow* base = app.window_of_layer(table.base_layer_id()))
            base->refresh(result.origin_changed, *result.composited);
    if (ImageWindow* own = app.window_of_layer(layer_id)) {
        // Mirroring, checkerboard and origin show in the window at once, not on its next focus.
        const FocusUpdate update = on_focus_gained(own->view(), table);
        // Titles are rebuilt and shown only when the focus update says they changed.
        if (update.titles_changed) {
            rebuild_titles(own->view(), state);
            own->show_title();
        }
        own->refresh(true);
    }
    return true;
}

}  // namespace tav::app
