/*
 * Builds the paint panel; each control writes straight into AppState's paint or brush settings
 * when the user changes it. sync does the reverse, rewriting every control from the settings with
 * signals blocked on the threshold edits so the rewrite does not feed back. The radio groups map
 * control ids to enum values through two tables used both ways. Tri-state boxes toggle their
 * setting and then call sync, which disables any box left indeterminate. thresholds_ and checks_
 * are filled by id as controls are made, and sync reads them, so it runs last in the constructor.
 */
#include "operations/paint_panel.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"

namespace tav::app {

namespace {

// Each pair links a radio's control id to its value; the click handlers look up by id and sync
// looks up by value.
constexpr std::pair<int, FillMode> fill_mode_radios[] = {{dialog180::fill_whole, FillMode::whole},
                                                         {dialog180::fill_same_colour, FillMode::same_colour},
                                                         {dialog180::fill_connected, FillMode::connected}};
constexpr std::pair<int, CompositeFill> composite_radios[] = {
    {dialog180::composite_normal, CompositeFill::normal},
    {dialog180::composite_select_to_active, CompositeFill::select_to_active},
    {dialog180::composite_active_to_select, CompositeFill::active_to_select}};

// The id serves both as objectName and as the button group id, so idClicked hands it straight to
// the table lookups.
QRadioButton* add_radio(QWidget* parent, QLayout* layout, QButtonGroup* group, int id, const char* text) {
    auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
    radio->setObjectName(QString::number(id));
    group->addButton(radio, id);
    layout->addWidget(radio);
    return radio;
}

// Any value neither on nor off shows as partially checked.
Qt::CheckState check_state(TriState box) {
    return box == TriState::on ? Qt::Checked : box == TriState::off ? Qt::Unchecked : Qt::PartiallyChecked;
}

}  // namespace

CPaintDlg1::CPaintDlg1(AppState& state, QWidget* parent) : FloatingPanel(parent), state_(state) {
    name_dialog(*this, 180);
    setWindowTitle(QStringLiteral("ペイントパネル"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("メインコントロール上方ボタンの\nPAINT モードで使用します"), this));

    fill_modes_ = new QButtonGroup(this);
    add_radio(this, layout, fill_modes_, dialog180::fill_whole, "全画面塗りつぶし");
    add_radio(this, layout, fill_modes_, dialog180::fill_same_colour, "同色点塗りつぶし");
    add_radio(this, layout, fill_modes_, dialog180::fill_connected, "境界内塗りつぶし");
    // An id missing from the table leaves the fill mode unchanged.
    connect(fill_modes_, &QButtonGroup::idClicked, this, [this](int id) {
        for (const auto& [radio, mode] : fill_mode_radios)
            if (radio == id) state_.paint.fill_mode = mode;
    });

    auto* grid = new QGridLayout;
    PaintSettings& p = state_.paint;
    // Each edit keeps a pointer to its own settings field and writes it on every text change.
    add_threshold(grid, 0, "R", dialog180::threshold_red, &p.threshold_r);
    add_threshold(grid, 1, "G", dialog180::threshold_green, &p.threshold_g);
    add_threshold(grid, 2, "B", dialog180::threshold_blue, &p.threshold_b);
    add_threshold(grid, 3, "A", dialog180::threshold_alpha, &p.threshold_a);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(
        QStringLiteral(
            "0から255を指定します。0だと、\n同色値内のみに塗りつぶし。\n255だと、全画面塗りつぶし。"),
        this));

    auto* rgb_alpha = new QCheckBox(QStringLiteral("RGB + alpha"), this);
    rgb_alpha->setObjectName(QString::number(dialog180::rgb_and_alpha));
    // clicked fires only on user action, not on sync's setChecked, so showing the settings never
    // writes them back.
    connect(rgb_alpha, &QCheckBox::clicked, this, [this](bool on) { state_.paint.rgb_and_alpha = on; });
    checks_[dialog180::rgb_and_alpha] = rgb_alpha;
    layout->addWidget(rgb_alpha);

    const std::pair<int, const char*> tri_states[] = {
        {dialog180::slow_display, "動作確認モード （注：遅い）"},
        {dialog180::from_select, "セレクトレイヤーを元に"},
        {dialog180::auto_alpha_mask, "自動alphaマスク作成"}};
    for (const auto& [id, text] : tri_states) {
        auto* box = new QCheckBox(QString::fromUtf8(text), this);
        box->setObjectName(QString::number(id));
        box->setTristate(true);
        // The structured binding is copied into an init-capture because structured bindings cannot
        // be captured directly before C++20.
        connect(box, &QCheckBox::clicked, this, [this, id = id] { tri_state_clicked(id); });
        checks_[id] = box;
        auto* row = new QHBoxLayout;
        row->addWidget(box);
        if (id == dialog180::from_select) row->addWidget(new QLabel(QStringLiteral("合成画面に描画"), this));
        if (id == dialog180::auto_alpha_mask)
            row->addWidget(new QLabel(QStringLiteral("ペイントしたマスクを抜く"), this));
        layout->addLayout(row);
    }

    composite_fills_ = new QButtonGroup(this);
    add_radio(this, layout, composite_fills_, dialog180::composite_normal, "合成中、通常ペイント");
    add_radio(this, layout, composite_fills_, dialog180::composite_select_to_active, "セレクト＞アクティブ");
    add_radio(this, layout, composite_fills_, dialog180::composite_active_to_select, "アクティブ＞セレクト");
    // sync follows so every control shows what choose_composite_fill left in the settings.
    connect(composite_fills_, &QButtonGroup::idClicked, this, [this](int id) {
        for (const auto& [radio, choice] : composite_radios)
            if (radio == id) choose_composite_fill(state_.paint, choice);
        sync();
    });

    auto* colour = new QPushButton(QStringLiteral("色設定"), this);
    colour->setObjectName(QString::number(dialog180::colour_button));
    // With autoDefault off, Enter in a threshold edit does not press this button.
    colour->setAutoDefault(false);
    connect(colour, &QPushButton::clicked, this, &CPaintDlg1::choose_colour);
    layout->addWidget(colour);
    layout->addWidget(new QLabel(QStringLiteral("＃現在、MASKは無効です"), this));
    sync();
}

QLineEdit* CPaintDlg1::add_threshold(QGridLayout* grid, int row, const char* label, int id, int* value) {
    grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(id));
    grid->addWidget(edit, row, 1);
    thresholds_[id] = edit;
    // textChanged also fires on setText, which is why every programmatic rewrite of these edits
    // blocks signals.
    connect(edit, &QLineEdit::textChanged, this, [this, id, value] { threshold_edited(id, value); });
    return edit;
}

// The parsed value replaces the field, with the previous value passed in; only the red edit asks
// threshold_from_text to ignore blanks, and its text is left as typed when it starts with a space.
void CPaintDlg1::threshold_edited(int id, int* value) {
    QLineEdit* edit = thresholds_[id];
    const QString text = edit->text();
    const bool ignore_blank = id == dialog180::threshold_red;
    *value = threshold_from_text(text.toStdString(), *value, ignore_blank);
    if (ignore_blank && text.startsWith(QLatin1Char(' '))) return;
    // A value out of range is shown clamped; an empty edit is left for typing into.
    const QString shown = QString::number(*value);
    if (!text.isEmpty() && text != shown) {
        // Blocking signals keeps the rewrite from re-entering this handler through textChanged.
        const QSignalBlocker quiet(edit);
        edit->setText(shown);
    }
}

void CPaintDlg1::tri_state_clicked(int id) {
    PaintSettings& p = state_.paint;
    // Any id other than the first two selects the auto alpha mask setting.
    TriState& box = id == dialog180::slow_display  ? p.slow_display
                    : id == dialog180::from_select ? p.from_select
                                                   : p.auto_alpha_mask;
    toggle_tri_state(box);
    sync();
}

void CPaintDlg1::choose_colour() {
    BrushSettings& b = state_.brush;
    const QColor chosen = QColorDialog::getColor(QColor(b.red, b.green, b.blue), this);
    // A cancelled colour dialog returns an invalid colour, so nothing changes and no signal is
    // sent; only red, green and blue are set.
    if (!chosen.isValid()) return;
    b.set_current_colour({chosen.red(), chosen.green(), chosen.blue()});
    emit colour_changed();
}

void CPaintDlg1::sync() {
    const PaintSettings& p = state_.paint;
    // A value matching no table entry leaves the group's check as it was.
    for (const auto& [radio, mode] : fill_mode_radios)
        if (mode == p.fill_mode) fill_modes_->button(radio)->setChecked(true);
    for (const auto& [radio, choice] : composite_radios)
        if (choice == p.composite_fill) composite_fills_->button(radio)->setChecked(true);
    const std::pair<int, int> values[] = {{dialog180::threshold_red, p.threshold_r},
                                          {dialog180::threshold_green, p.threshold_g},
                                          {dialog180::threshold_blue, p.threshold_b},
                                          {dialog180::threshold_alpha, p.threshold_a}};
    for (const auto& [id, value] : values) {
        const QSignalBlocker quiet(thresholds_[id]);
        thresholds_[id]->setText(QString::number(value));
    }
    checks_[dialog180::rgb_and_alpha]->setChecked(p.rgb_and_alpha);
    const std::pair<int, TriState> boxes[] = {{dialog180::slow_display, p.slow_display},
                                              {dialog180::from_select, p.from_select},
                                              {dialog180::auto_alpha_mask, p.auto_alpha_mask}};
    for (const auto& [id, box] : boxes) {
        checks_[id]->setCheckState(check_state(box));
        // An indeterminate box is disabled, so the user cannot click it out of that state.
        checks_[id]->setEnabled(box != TriState::indeterminate);
    }
}

}  // namespace tav::app
