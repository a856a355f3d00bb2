/*
 * Builds and checks the new-picture dialog: size fields with six preset buttons, origin fields, a
 * background choice, a three-state headerless-load box with its file name, the RAW channel count
 * and two folder fields. The pending file is probed once at construction and again on each user
 * edit of the name; a found size description fills the size and ticks the box. accept() keeps the
 * dialog open until the size and channel count parse in range, and answer() reads every field back
 * into an ImageSizeAnswer, with fallbacks for text that does not parse.
 */
#include "image/image_size_dialog.hpp"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "image/raw_files.hpp"
#include "shell/dialog_helpers.hpp"

namespace tav::app {

namespace {

// Default length limit for free-text fields such as the file name and folders; the numeric fields
// pass smaller limits.
constexpr int max_text = 255;

QLineEdit* make_edit(QWidget* parent, int id, const QString& text, int max_length = max_text) {
    auto* edit = new QLineEdit(text, parent);
    // Each control carries its numeric dialog id as its objectName, which is how it can be looked
    // up.
    edit->setObjectName(QString::number(id));
    edit->setMaxLength(max_length);
    return edit;
}

// Surrounding spaces are trimmed first; empty text or text like "12px" gives nullopt rather than
// 0, so callers can tell a missing value from a real zero.
std::optional<int> whole_number(const QLineEdit* edit) {
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

// Replaces the default three-step click cycle with a plain toggle, so the grey partly checked
// state is reached only through setCheckState from probe().
void HeaderlessCheckBox::nextCheckState() {
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

CMySize1::CMySize1(const ImageSizeAnswer& start, QWidget* parent, ImageSizeHooks hooks)
    : QDialog(parent), hooks_(std::move(hooks)), pending_path_(start.file_path) {
    name_dialog(*this, 152);
    setWindowTitle(QStringLiteral("画像サイズ"));
    auto* layout = new QVBoxLayout(this);

    auto* size_row = new QGridLayout;
    // Width and height take up to 5 characters, enough for max_side 10000; the origin fields below
    // take 6, leaving room for a sign.
    width_edit_ = make_edit(this, dialog152::width, QString::number(start.width), 5);
    height_edit_ = make_edit(this, dialog152::height, QString::number(start.height), 5);
    size_row->addWidget(new QLabel(QStringLiteral("X : pixel       Y : pixel"), this), 0, 0, 1, 2);
    size_row->addWidget(width_edit_, 1, 0);
    size_row->addWidget(height_edit_, 1, 1);
    layout->addLayout(size_row);

    auto* presets = new QGridLayout;
    add_preset(presets, dialog152::size_640x480, 640, 480, 0, 0);
    add_preset(presets, dialog152::size_800x600, 800, 600, 0, 1);
    add_preset(presets, dialog152::size_1024x1536, 1024, 1536, 0, 2);
    add_preset(presets, dialog152::size_1600x2400, 1600, 2400, 1, 0);
    add_preset(presets, dialog152::size_3000x4200, 3000, 4200, 1, 1);
    add_preset(presets, dialog152::size_6000x8400, 6000, 8400, 1, 2);
    layout->addLayout(presets);

    auto* origin_row = new QGridLayout;
    origin_x_edit_ = make_edit(this, dialog152::origin_x, QString::number(start.origin_x), 6);
    origin_y_edit_ = make_edit(this, dialog152::origin_y, QString::number(start.origin_y), 6);
    origin_row->addWidget(new QLabel(QStringLiteral("X : 原点       Y : 原点"), this), 0, 0, 1, 2);
    origin_row->addWidget(origin_x_edit_, 1, 0);
    origin_row->addWidget(origin_y_edit_, 1, 1);
    layout->addLayout(origin_row);

    auto* background_box = new QGroupBox(this);
    auto* background_row = new QHBoxLayout(background_box);
    background_ = new QButtonGroup(this);
    const std::pair<int, const char*> radios[] = {
        {dialog152::white, "白"}, {dialog152::black, "黒"}, {dialog152::current_colour, "ｶﾚﾝﾄｶﾗｰ"}};
    for (int kind = 1; kind <= 3; ++kind) {
        auto* radio = new QRadioButton(QString::fromUtf8(radios[kind - 1].second), background_box);
        radio->setObjectName(QString::number(radios[kind - 1].first));
        // Group ids 1 to 3 follow the order of the radios array and match background_kind: 1
        // white, 2 black, 3 current colour.
        background_->addButton(radio, kind);
        background_row->addWidget(radio);
    }
    // button() returns null for a start value outside 1 to 3; then no radio is checked and
    // answer() falls back to 1.
    if (auto* chosen = background_->button(start.background_kind)) chosen->setChecked(true);
    layout->addWidget(background_box);

    headerless_ = new HeaderlessCheckBox(QStringLiteral("ﾍﾞﾀﾌｧｲﾙﾛｰﾄﾞ(RGB,RAW)"), this);
    headerless_->setObjectName(QString::number(dialog152::headerless));
    // Tristate has to be on for the grey state that probe() sets to be shown at all.
    headerless_->setTristate(true);
    headerless_->setCheckState(start.headerless_load);
    layout->addWidget(headerless_);
    file_name_edit_ = make_edit(this, dialog152::file_name, start.file_name);
    layout->addWidget(file_name_edit_);

    auto* raw_row = new QHBoxLayout;
    // The channel count starts at 4 each time the dialog opens.
    raw_channels_edit_ = make_edit(this, dialog152::raw_channels, QStringLiteral("4"), 1);
    raw_row->addWidget(new QLabel(QStringLiteral("RAWﾁｬﾝﾈﾙ数 (3or4)"), this));
    raw_row->addWidget(raw_channels_edit_);
    layout->addLayout(raw_row);

    layout->addWidget(
        new QLabel(QStringLiteral("ワークパス指定 （ 画像データを読み書きするフォルダ ）"), this));
    work_path_edit_ = make_edit(this, dialog152::work_path, start.work_path);
    layout->addWidget(work_path_edit_);
    layout->addWidget(
        new QLabel(QStringLiteral("データパス指定 （ Tavrin Paint が使用するデータフォルダ ）"), this));
    data_path_edit_ = make_edit(this, dialog152::data_path, start.data_path);
    layout->addWidget(data_path_edit_);

    layout->addWidget(make_ok_cancel(*this));

    // The first probe runs before the signals are connected and is the only one that uses the
    // caller's pending flag; later probes come from edits of the name and always pass false.
    probe(pending_path_, start.headerless_pending);
    // textEdited fires only on user typing, not on setText, so the size and box changes made by
    // probe() cannot loop back into another probe.
    connect(file_name_edit_, &QLineEdit::textEdited, this, [this] {
        name_edited_ = true;
        probe(named_path(), false);
    });
    connect(work_path_edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Empty text is not passed to the hooks, so clearing a folder field while retyping it
        // never reports an empty folder.
        if (!text.isEmpty() && hooks_.work_path_edited) hooks_.work_path_edited(text);
    });
    connect(data_path_edit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.isEmpty() && hooks_.data_path_edited) hooks_.data_path_edited(text);
    });
}

void CMySize1::probe(const QString& path, bool pending) {
    const ProbeResult found = probe_file(QFile::encodeName(path).toStdString());
    // kind 1 means probe_file found a size description: its width and height overwrite the size
    // fields and the box is ticked, with no warning check.
    if (found.kind == 1) {
        set_size(found.info.width, found.info.height);
        headerless_->setCheckState(Qt::Checked);
        return;
    }
    if (found.ipr_invalid) warn_unusable_ipr(path);
    // Example: pending true, kind 0 and a valid description gives ticked; pending false, or any
    // other kind, or an invalid description gives grey.
    headerless_->setCheckState(pending && found.kind == 0 && !found.ipr_invalid ? Qt::Checked
                                                                                : Qt::PartiallyChecked);
}

QString CMySize1::named_path() const {
    const QString name = file_name_edit_->text();
    // An empty or absolute name is returned as typed. Example: pending "/w/a.rgb" and name "b.rgb"
    // give "/w/b.rgb"; with no '/' in the pending path and work folder "/data" they give
    // "/data/b.rgb".
    if (name.isEmpty() || QDir::isAbsolutePath(name)) return name;
    const int slash = static_cast<int>(pending_path_.lastIndexOf('/'));
    QString folder = slash >= 0 ? pending_path_.left(slash + 1) : work_path_edit_->text();
    if (!folder.isEmpty() && !folder.endsWith('/')) folder += '/';
    return folder + name;
}

void CMySize1::warn_unusable_ipr(const QString& path) {
    // Only the last warned path is remembered, so edits that land on the same path again stay
    // silent, while switching to another path and back warns again.
    if (path == warned_path_) return;
    warned_path_ = path;
    // Over the dialog, once it is up.
    QTimer::singleShot(0, this, [this] {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(unusable_ipr_message));
    });
}

void CMySize1::add_preset(QGridLayout* grid, int id, int w, int h, int row, int column) {
    auto* button = new QPushButton(QStringLiteral("%1x%2").arg(w).arg(h), this);
    button->setObjectName(QString::number(id));
    // Preset buttons never become the default button, so Enter in a field still reaches OK instead
    // of pressing a preset.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, w, h] { set_size(w, h); });
    grid->addWidget(button, row, column);
}

void CMySize1::set_size(int w, int h) {
    width_edit_->setText(QString::number(w));
    height_edit_->setText(QString::number(h));
}

void CMySize1::accept() {
    // The size must be a whole number in range before the dialog may close.
    for (QLineEdit* edit : {width_edit_, height_edit_}) {
        const auto v = whole_number(edit);
        if (!v || *v < min_side || *v > max_side) {
            QMessageBox::warning(
                this, windowTitle(),
                QStringLiteral("%1 から %2 までの整数を入力してください。").arg(min_side).arg(max_side));
            edit->setFocus();
            edit->selectAll();
            return;
        }
    }
    const auto channels = whole_number(raw_channels_edit_);
    // The same check for the channel count, 1 to 4; its field holds one character, so only a digit
    // out of range or a non-digit can fail.
    if (!channels || *channels < 1 || *channels > 4) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("1 から 4 までの整数を入力してください。"));
        raw_channels_edit_->setFocus();
        return;
    }
    QDialog::accept();
}

ImageSizeAnswer CMySize1::answer() const {
    ImageSizeAnswer a;
    // Width and height are read only after an accept; a cancel keeps the struct defaults 640 x
    // 480, while every other field is read either way, so edited folders and names still come
    // back.
    if (result() == QDialog::Accepted) {
        a.width = whole_number(width_edit_).value_or(640);
        a.height = whole_number(height_edit_).value_or(480);
    }
    a.origin_x = whole_number(origin_x_edit_).value_or(0);
    a.origin_y = whole_number(origin_y_edit_).value_or(0);
    // checkedId() is -1 when no radio is checked, which falls back to 1.
    a.background_kind = background_->checkedId() > 0 ? background_->checkedId() : 1;
    a.headerless_load = headerless_->checkState();
    a.file_name = file_name_edit_->text();
    // An edited name returns its resolved path; an unedited one passes the pending path through,
    // whatever the name field shows.
    a.file_path = name_edited_ ? named_path() : pending_path_;
    a.raw_channel_count = whole_number(raw_channels_edit_).value_or(4);
    a.work_path = work_path_edit_->text();
    a.data_path = data_path_edit_->text();
    return a;
}

}  // namespace tav::app
