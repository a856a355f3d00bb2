/*
 * Dialog 201 runs glimwork effects on a tool built by glim_open from a layer, the shared glimwork
 * table and the brush. CGlimDlg1 places every control at fixed pixel positions over a GlimFace,
 * which paints the preview, the focus-line table as a frame, the circle strip and the sliders, and
 * routes presses by position to slider_at, preview_press or table_press. Actions first copy the
 * edits into tool_ with read_edits, then call glim_* functions on tool_ and state_.glimwork.table;
 * show_tool pushes tool_ back into the controls. has_trial_ and shows_before_ pick which image is
 * painted, and OK and Cancel both confirm, read the edits and call glim_close.
 */
#include "effects/glimwork_dialog.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"
#include "shell/ok_dialog.hpp"
#include "shell/rgba_image.hpp"

namespace tav::app {

namespace {

using namespace dialog201;

// Indexed by the kind combo; the same index picks the row of param_texts, so there are twelve of
// each.
const char* const kind_names[12] = {"00BOXFILL",   "01集中データ", "02円データ",  "03集中＋円1",
                                    "04集中＋円2", "05集中＋円α",  "06集中α＋円", "07ブラー",
                                    "08なると",    "09ホール",     "10横波",      "11縦波"};
// Indexed by the run-mode combo; show_tool clamps the index to 0..8.
const char* const mode_names[9] = {"0データ作成", "1黒地＋データ", "2白地＋データ", "3合成",     "4合成＋α",
                                   "5明合成",     "6明合成＋α",    "7暗合成",       "8暗合成＋α"};

const char* const unused = "無効";
const char* const range_base = "範囲基点\n／1=範囲指定枠内を基準にする";
const char* const circle_size = "大きさ／0=水色バーの値で制御\n／1=範囲指定枠内を基準にする";
const char* const circle_stretch = "円データ伸縮補正／1前後の実数指定\n／マイナス反転";
const char* const alpha_strength = "α値で強度補正／0無効／実数指定\n現在のαデータの値を参照する\n";

// The four parameter texts of each kind.
const char* const param_texts[12][4] = {
    {unused, unused, unused, unused},
    {range_base, unused, unused, unused},
    {circle_size, unused, unused, circle_stretch},
    {circle_size, "中心光強度／0から2の実数指定\n／マイナス無効",
     "筋光強度／0から2の実数指定\n／マイナス無効", circle_stretch},
    {circle_size, "中心光強度／0から2の実数指定\n／マイナス無効",
     "筋光強度／0から2の実数指定\n／マイナス無効", circle_stretch},
    {circle_size, unused, unused, circle_stretch},
    {circle_size, unused, unused, circle_stretch},
    {"方向／0=横 1=縦 2=角度入力 3=集中\n4=回転 5=渦巻き",
     "角度／-360から360度で指定。\n／上が2,4,5,でのみ有効", "ブラー強度／0以上の実数 10程度", alpha_strength},
    {"モード／0=鳴門 負実数=吸引\n正実数=ブラックホール半径",
     "効果半径／ピクセル単位の整数\n／ﾌﾞﾗｯｸﾎｰﾙ半径より大きくする", "回転具合／1-10前後の実数指定",
     alpha_strength},
    {circle_size, "巻き込みモード／0=データ作成\n／1=画像を巻き込む", "画像巻き込みで、X原点位置移動",
     circle_stretch},
    {"波長／ピクセル単位の整数", "振幅／ピクセル単位の整数", "X座標調整／ピクセル単位の整数",
     "Y座標調整／ピクセル単位の整数"},
    {"波長／ピクセル単位の整数", "振幅／ピクセル単位の整数", "X座標調整／ピクセル単位の整数",
     "Y座標調整／ピクセル単位の整数"},
};

// Shown as a small-print note beside the buttons.
const char* const repeat_text =
    "繰り返し「実行」が出来ます。\n「OK」で、実行結果ｲﾒｰｼﾞが、\n画像ウィンドウに転送されます。\n「ｷｬﾝｾﾙ」では"
    "、"
    "実行前ｲﾒｰｼﾞに\n戻します。（実行結果を破棄）";

// The preview starts at (20, 20), leaving the 10-pixel band from 10 to 19 for the frame that
// paint_frame draws.
constexpr int preview_left = 20, preview_top = 20;
constexpr int side = glim_preview_side;

// On the alpha plane an entry shows as grey from its fourth byte; otherwise its first three bytes
// give the colour.
QColor entry_colour(const GlimTable::Entry& e, GlimPlane plane) {
    return plane == GlimPlane::alpha ? QColor(e[3], e[3], e[3]) : QColor(e[0], e[1], e[2]);
}

// The box 10..290 on both axes takes in the frame band that starts at 10 as well as the preview.
bool in_preview_area(QPoint p) {
    return p.x() >= 10 && p.x() <= 290 && p.y() >= 10 && p.y() <= 290;
}

}  // namespace

GlimFace::GlimFace(CGlimDlg1& dialog) : QWidget(&dialog), dialog_(dialog) {}

// A trial is shown only while has_trial_ is set and the trial is non-empty; otherwise glim_preview
// renders either the layer (before) or the result at the tool's magnification, scroll and plane.
void GlimFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const GlimTool& tool = dialog_.tool_;
    QImage shown;
    if (dialog_.has_trial_ && !tool.trial.empty())
        shown = image_of(tool.trial);
    else
        shown = image_of(glim_preview(dialog_.shows_before_ ? tool.layer : tool.result, tool.magnification,
                                      tool.scroll, tool.plane));
    p.drawImage(preview_left, preview_top, shown);
    paint_frame(p);
    paint_strip(p);
    paint_sliders(p);
    // The centre and the range over the preview.
    const auto to_preview = [&tool](double x, double y) {
        return QPointF(preview_left + x / tool.magnification - tool.scroll.x,
                       preview_top + y / tool.magnification - tool.scroll.y);
    };
    // The clip keeps the cross and the range box from spilling over the frame band around the
    // preview.
    p.setClipRect(preview_left, preview_top, side, side);
    p.setPen(QPen(Qt::red, 1));
    const QPointF c = to_preview(tool.centre.x, tool.centre.y);
    p.drawLine(c - QPointF(5, 0), c + QPointF(5, 0));
    p.drawLine(c - QPointF(0, 5), c + QPointF(0, 5));
    if (tool.range) {
        p.setPen(QPen(Qt::yellow, 1, Qt::DashLine));
        const GlimRange& r = *tool.range;
        // Range corners are inclusive, so x1 + 1 and y1 + 1 make the box cover the last row and
        // column.
        p.drawRect(QRectF(to_preview(r.x0, r.y0), to_preview(r.x1 + 1, r.y1 + 1)));
    }
}

// The focus-line table around the preview: top left to right, right top to bottom, bottom right
// to left, left bottom to top, one entry a pixel.
void GlimFace::paint_frame(QPainter& p) {
    // Each side reads its own block of 256 table entries (0, 256, 512, 768), one entry per pixel,
    // in bands 10 pixels wide. The bottom and left sides count down (side - 1 - i), so the entries
    // run clockwise around the preview.
    const GlimTool& tool = dialog_.tool_;
    const GlimTable& table = dialog_.state_.glimwork.table;
    for (int i = 0; i < side; ++i) {
        p.setPen(entry_colour(table.first[i], tool.plane));
        p.drawLine(preview_left + i, 10, preview_left + i, preview_top - 1);
        p.setPen(entry_colour(table.first[256 + i], tool.plane));
        p.drawLine(preview_left + side, preview_top + i, preview_left + side + 9, preview_top + i);
        p.setPen(entry_colour(table.first[512 + i], tool.plane));
        p.drawLine(preview_left + side - 1 - i, preview_top + side, preview_left + side - 1 - i,
                   preview_top + side + 9);
        p.setPen(entry_colour(table.first[768 + i], tool.plane));
        p.drawLine(10, preview_top + side - 1 - i, preview_left - 1, preview_top + side - 1 - i);
    }
}

// The circle table: colour above, alpha below.
void GlimFace::paint_strip(QPainter& p) {
    // The 256 circle entries from circle_first are drawn at x = 312..567, colour in rows 260..280
    // and alpha in rows 281..300, inside a border from 310 to 572.
    const GlimTable& table = dialog_.state_.glimwork.table;
    for (int k = 0; k < 256; ++k) {
        const GlimTable::Entry& e = table.first[GlimTable::circle_first + k];
        p.setPen(QColor(e[0], e[1], e[2]));
        p.drawLine(312 + k, 260, 312 + k, 280);
        p.setPen(QColor(e[3], e[3], e[3]));
        p.drawLine(312 + k, 281, 312 + k, 300);
    }
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(310, 259, 262, 42);
}

// Each bar is 64 pixels wide and its marker sits at x + value / 4, so 255 lands on pixel 63. size
// is capped at 255 only for drawing.
void GlimFace::paint_sliders(QPainter& p) {
    const GlimTool& tool = dialog_.tool_;
    struct Bar {
        int x, y0, y1, value;
        QColor colour;
    };
    const Bar bars[] = {
        {266, 369, 377, tool.fill[0], Qt::red},
        {266, 379, 387, tool.fill[1], Qt::green},
        {266, 389, 397, tool.fill[2], Qt::blue},
        {266, 399, 412, tool.fill[3], Qt::gray},
        {346, 369, 377, tool.amount, Qt::darkGray},
        {346, 379, 387, tool.paper_density, Qt::magenta},
        {346, 389, 397, std::min(255, tool.size), Qt::cyan},
    };
    for (const Bar& b : bars) {
        QLinearGradient ramp(b.x, 0, b.x + 64, 0);
        ramp.setColorAt(0, Qt::black);
        ramp.setColorAt(1, b.colour);
        p.fillRect(QRect(b.x, b.y0, 64, b.y1 - b.y0), ramp);
        p.setPen(Qt::white);
        const int at = b.x + b.value / 4;
        p.drawLine(at, b.y0, at, b.y1 - 1);
    }
}

// Routing order matters: the slider area (y ≥ 360, x 266..415) comes first, then the preview when
// y < 300, and everything else goes to table_press. preview_press also sends hits in the frame
// band to table_press. last_ holds the point for drag deltas.
void GlimFace::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    last_ = at;
    dragging_ = true;
    if (at.y() >= 360 && at.x() >= 266 && at.x() <= 415) {
        dialog_.slider_at(at);
    } else if (at.y() < 300 && in_preview_area(at)) {
        dialog_.preview_press(at, event->button(), false);
    } else {
        dialog_.table_press(at, event->button());
    }
}

// Moves count only while a button is held. In edit mode 3 the preview scrolls by last minus now,
// so moving the pointer 10 pixels right scrolls by -10. Other modes repeat preview_press as a
// left-button drag. Moves outside both areas only update last_.
void GlimFace::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const QPoint at = event->position().toPoint();
    if (at.y() >= 360 && at.x() >= 266 && at.x() <= 415) {
        dialog_.slider_at(at);
    } else if (in_preview_area(at)) {
        GlimTool& tool = dialog_.tool_;
        if (tool.edit_mode == 3) {
            glim_scroll_by(tool, last_.x() - at.x(), last_.y() - at.y());
            update();
        } else {
            dialog_.preview_press(at, Qt::LeftButton, true);
        }
    }
    last_ = at;
}

void GlimFace::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

// tool_ is built by glim_open in the initialiser list before build(), so show_tool can fill the
// controls right away. wait_.parent is set so progress waits are parented to this dialog. The 500
// ms single-shot timer only repaints the face, and nothing here starts it.
CGlimDlg1::CGlimDlg1(AppState& state, const RgbaBuffer& layer, QWidget* parent, WaitSetup wait)
    : QDialog(parent),
      state_(state),
      tool_(glim_open(state.glimwork, layer, state.brush, state.data_path)),
      wait_(wait) {
    wait_.parent = this;
    name_dialog(*this, 201);
    setWindowTitle(QStringLiteral("Glimwork"));
    build();
    show_tool();
    redraw_timer_.setSingleShot(true);
    redraw_timer_.setInterval(500);
    connect(&redraw_timer_, &QTimer::timeout, face_, qOverload<>(&QWidget::update));
}

// The face covers the whole dialog and is created first, so the controls created after it stack
// above it.
void CGlimDlg1::build() {
    setFixedSize(620, 560);
    face_ = new GlimFace(*this);
    face_->setGeometry(0, 0, 620, 560);

    kinds_ = new QComboBox(this);
    kinds_->setObjectName(QString::number(kind_combo));
    for (const char* k : kind_names) kinds_->addItem(QString::fromUtf8(k));
    kinds_->setGeometry(300, 8, 150, 24);
    // A kind change only relabels the parameters; the kind reaches the tool at the next
    // read_edits.
    connect(kinds_, &QComboBox::currentIndexChanged, this, [this] { show_param_labels(); });
    modes_ = new QComboBox(this);
    modes_->setObjectName(QString::number(mode_combo));
    for (const char* m : mode_names) modes_->addItem(QString::fromUtf8(m));
    modes_->setGeometry(456, 8, 150, 24);
    // The four parameter edits sit at y = 40, 92, 144 and 196. edits_ and labels_ are keyed by
    // control id, which read_edits and show_tool rely on.
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(param1 + i));
        edit->setGeometry(300, 40 + i * 52, 70, 22);
        edits_[param1 + i] = edit;
        auto* label = new QLabel(this);
        label->setObjectName(QString::number(param_label1 + i));
        label->setGeometry(376, 36 + i * 52, 236, 50);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QFont small = label->font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        label->setFont(small);
        labels_[param_label1 + i] = label;
    }
    const auto edit = [this](int id, QRect at) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(id));
        e->setGeometry(at);
        edits_[id] = e;
    };
    auto* centre_label = new QLabel(QStringLiteral("中心 X,Y"), this);
    centre_label->setGeometry(10, 304, 60, 22);
    edit(centre_x, QRect(70, 304, 56, 22));
    edit(centre_y, QRect(130, 304, 56, 22));
    auto* range_label = new QLabel(QStringLiteral("範囲"), this);
    range_label->setGeometry(10, 330, 40, 22);
    edit(range_x0, QRect(50, 330, 50, 22));
    edit(range_y0, QRect(102, 330, 50, 22));
    edit(range_x1, QRect(154, 330, 50, 22));
    edit(range_y1, QRect(206, 330, 50, 22));
    const std::pair<int, const char*> checks[] = {{range_reference, "範囲基準"},
                                                  {centre_follows, "中心設定"},
                                                  {square, "正方形"},
                                                  {screen_centre, "画面中心点"},
                                                  {range_follows, "範囲付随"}};
    for (int i = 0; i < 5; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(checks[i].second), this);
        box->setObjectName(QString::number(checks[i].first));
        // i % 2 picks the column and i / 2 the row, so the five boxes fill rows 0, 0, 1, 1, 2.
        box->setGeometry(10 + (i % 2) * 120, 358 + (i / 2) * 20, 118, 20);
        checks_[checks[i].first] = box;
    }
    auto* note = new QLabel(QString::fromUtf8(repeat_text), this);
    note->setGeometry(424, 312, 190, 100);
    note->setWordWrap(true);
    QFont small = note->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    note->setFont(small);

    const auto button = [this](int id, const QString& text, QRect at, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::number(id));
        b->setGeometry(at);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
    };
    button(run_button, QStringLiteral("実行"), QRect(10, 420, 60, 24), [this] { run(); });
    // has_trial_ is cleared so the face shows the tool's image after the undo instead of a stale
    // trial.
    button(undo_button, QStringLiteral("UNDO"), QRect(72, 420, 56, 24), [this] {
        glim_undo(tool_);
        has_trial_ = false;
        face_->update();
    });
    // FIX does not repaint.
    button(fix_button, QStringLiteral("FIX"), QRect(130, 420, 50, 24), [this] { glim_fix(tool_); });
    // Clearing both flags makes the face paint the result.
    button(show_result, QStringLiteral("実行結果ｲﾒｰｼﾞ"), QRect(182, 420, 104, 24), [this] {
        shows_before_ = has_trial_ = false;
        face_->update();
    });
    button(show_before, QStringLiteral("実行前ｲﾒｰｼﾞ"), QRect(288, 420, 98, 24), [this] {
        shows_before_ = true;
        has_trial_ = false;
        face_->update();
    });
    button(trial_whole, QStringLiteral("仮実行（全体）"), QRect(388, 420, 112, 24), [this] { trial(true); });
    button(trial_part, QStringLiteral("仮実行（部分）"), QRect(502, 420, 112, 24), [this] { trial(false); });

    const std::pair<int, const char*> radios[] = {
        {mode_centre, "中心点セット"}, {mode_focus, "集中線"}, {mode_scroll, "画面ｽｸﾛｰﾙ"},
        {mode_concentric, "同心円"},   {mode_smooth, "ｽﾑｰｽﾞ"}, {mode_two_point, "２点ｽﾑｰｽﾞ"},
        {mode_range, "範囲指定"}};
    // Radio i sets edit mode i + 1. table_press acts on modes 2, 4, 5 and 6, preview_press on 1, 5
    // and 7, and mouseMoveEvent uses 3 to scroll.
    const int radio_modes[] = {1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 7; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(radios[i].second), this);
        r->setObjectName(QString::number(radios[i].first));
        r->setGeometry(10 + i * 87, 450, 86, 22);
        connect(r, &QRadioButton::clicked, this, [this, m = radio_modes[i]] { set_edit_mode(m); });
    }
    button(plane_switch, QStringLiteral("RGB<>alpha"), QRect(10, 476, 90, 24), [this] {
        // Switching plane drops the trial.
        tool_.plane = tool_.plane == GlimPlane::rgb ? GlimPlane::alpha : GlimPlane::rgb;
        has_trial_ = false;
        face_->update();
    });
    button(mag1, QStringLiteral("MAG1"), QRect(102, 476, 50, 24), [this] {
        glim_change_magnification(tool_, -1);
        has_trial_ = false;
        face_->update();
    });
    button(mag2, QStringLiteral("MAG2"), QRect(154, 476, 50, 24), [this] {
        glim_change_magnification(tool_, 1);
        has_trial_ = false;
        face_->update();
    });
    button(whole_picture, QStringLiteral("全画面"), QRect(206, 476, 60, 24), [this] {
        read_edits();
        // The range becomes the whole layer with inclusive corners: a 640 x 480 layer gives 0, 0,
        // 639, 479 and, with centre_follows on, centre (319, 239). read_edits runs first so
        // show_tool does not wipe other unsaved edits.
        tool_.range = GlimRange{0, 0, tool_.layer.width - 1, tool_.layer.height - 1};
        if (tool_.centre_follows) tool_.centre = {(tool_.layer.width - 1) / 2, (tool_.layer.height - 1) / 2};
        show_tool();
    });
    button(randomise, QStringLiteral("乱"), QRect(268, 476, 30, 24), [this] {
        glim_randomise(state_.glimwork.table, tool_.edit_mode, tool_.plane, tool_.fill, state_.random);
        table_changed();
    });
    // Buttons P1..P5 start at x = 300, 336, 372, 408 and 444.
    for (int n = 1; n <= 5; ++n)
        button(preset1 + n - 1, QStringLiteral("P%1").arg(n), QRect(300 + (n - 1) * 36, 476, 34, 24),
               [this, n] { choose_preset(n); });
    // Focus-table turns go by ±1 or ±64 entries.
    const std::pair<int, int> turns[] = {
        {turn_down, -1}, {turn_up, 1}, {turn_down_far, -64}, {turn_up_far, 64}};
    const char* turn_texts[] = {"<", ">", "<<", ">>"};
    for (int i = 0; i < 4; ++i)
        button(turns[i].first, QString::fromUtf8(turn_texts[i]), QRect(10 + i * 34, 504, 32, 24),
               [this, step = turns[i].second] {
                   glim_turn_focus(state_.glimwork.table, step, tool_.plane);
                   table_changed();
               });
    // Commits the tables of the current edit mode without a repaint.
    button(table_fix, QStringLiteral("FIX"), QRect(148, 504, 44, 24),
           [this] { glim_table_fix(state_.glimwork.table, glim_tables_of_mode(tool_.edit_mode)); });
    button(table_undo, QStringLiteral("UNDO"), QRect(194, 504, 52, 24), [this] {
        glim_table_undo(state_.glimwork.table, glim_tables_of_mode(tool_.edit_mode), tool_.plane);
        table_changed();
    });
    // Both boxes change how table_press acts: four_sides spreads a frame write, and provisional
    // turns clicks into restores.
    for (const auto& [id, text] : {std::pair{four_sides, "四"}, std::pair{provisional, "仮"}}) {
        auto* box = new QCheckBox(QString::fromUtf8(text), this);
        box->setObjectName(QString::number(id));
        box->setGeometry(id == four_sides ? 252 : 296, 506, 42, 20);
        checks_[id] = box;
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    // OK and Cancel are named 1 and 2 and go to the overridden accept and reject, so both ask
    // first.
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(440, 528, 80, 26);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &CGlimDlg1::accept);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(528, 528, 80, 26);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &CGlimDlg1::reject);
}

// The edits and boxes into the tool, before anything runs.
void CGlimDlg1::read_edits() {
    GlimChoices& c = tool_.choices;
    c.kind = kinds_->currentIndex();
    c.run_mode = modes_->currentIndex();
    for (int i = 0; i < 4; ++i) c.params[i] = edits_[param1 + i]->text().trimmed().toDouble();
    const auto number = [this](int id) { return edits_[id]->text().trimmed().toInt(); };
    tool_.centre = {number(centre_x), number(centre_y)};
    const int ids[] = {range_x0, range_y0, range_x1, range_y1};
    bool all = true;
    for (int id : ids) all = all && !edits_[id]->text().trimmed().isEmpty();
    if (all) {
        GlimRange r{number(range_x0), number(range_y0), number(range_x1), number(range_y1)};
        if (r.x0 > r.x1) std::swap(r.x0, r.x1);
        if (r.y0 > r.y1) std::swap(r.y0, r.y1);
        tool_.range = r;
    } else {
        tool_.range.reset();
    }
    tool_.range_reference = checks_[range_reference]->isChecked();
    tool_.centre_follows = checks_[centre_follows]->isChecked();
    tool_.square = checks_[square]->isChecked();
    tool_.screen_centre = checks_[screen_centre]->isChecked();
    tool_.range_follows = checks_[range_follows]->isChecked();
}

// The tool shown in the controls (after opening and after a preset).
void CGlimDlg1::show_tool() {
    // The indices are clamped so an out-of-range choice still selects a valid item. Without a
    // range, the four range edits are cleared.
    const GlimChoices& c = tool_.choices;
    kinds_->setCurrentIndex(std::clamp(c.kind, 0, 11));
    modes_->setCurrentIndex(std::clamp(c.run_mode, 0, 8));
    for (int i = 0; i < 4; ++i) edits_[param1 + i]->setText(QString::number(c.params[i]));
    edits_[centre_x]->setText(QString::number(tool_.centre.x));
    edits_[centre_y]->setText(QString::number(tool_.centre.y));
    const int ids[] = {range_x0, range_y0, range_x1, range_y1};
    if (tool_.range) {
        const int values[] = {tool_.range->x0, tool_.range->y0, tool_.range->x1, tool_.range->y1};
        for (int i = 0; i < 4; ++i) edits_[ids[i]]->setText(QString::number(values[i]));
    } else {
        for (int id : ids) edits_[id]->clear();
    }
    checks_[range_reference]->setChecked(tool_.range_reference);
    checks_[centre_follows]->setChecked(tool_.centre_follows);
    checks_[square]->setChecked(tool_.square);
    checks_[screen_centre]->setChecked(tool_.screen_centre);
    checks_[range_follows]->setChecked(tool_.range_follows);
    const int mode_ids[] = {mode_centre, mode_focus,     mode_scroll, mode_concentric,
                            mode_smooth, mode_two_point, mode_range};
    // The edit-mode radio is found by its object name; modes outside 1..7 leave the radios
    // unchanged.
    if (tool_.edit_mode >= 1 && tool_.edit_mode <= 7)
        if (auto* r = findChild<QRadioButton*>(QString::number(mode_ids[tool_.edit_mode - 1])))
            r->setChecked(true);
    show_param_labels();
    face_->update();
}

void CGlimDlg1::show_param_labels() {
    const int kind = std::clamp(kinds_->currentIndex(), 0, 11);
    for (int i = 0; i < 4; ++i) labels_[param_label1 + i]->setText(QString::fromUtf8(param_texts[kind][i]));
}

// Setting has_trial_ makes the face show tool.trial, unless the trial is empty.
void CGlimDlg1::trial(bool whole) {
    read_edits();
    glim_run(tool_, state_.glimwork.table, state_.paper.current.data(), whole, true);
    has_trial_ = true;
    face_->update();
}

// The WaitProgress sits in its own block so it ends before the repaint. Clearing both flags makes
// the result show.
void CGlimDlg1::run() {
    read_edits();
    {
        WaitProgress wait(wait_, 1);
        glim_execute(tool_, state_.glimwork.table, state_.paper.current.data(), wait.callback());
    }
    has_trial_ = shows_before_ = false;
    face_->update();
}

// Edits are read first so the preset starts from the current controls; after it is shown, a
// partial trial runs at once.
void CGlimDlg1::choose_preset(int n) {
    read_edits();
    glim_apply_preset(tool_, state_.glimwork.table, n, state_.data_path);
    show_tool();
    trial(false);
}

void CGlimDlg1::table_changed() {
    has_trial_ = false;
    face_->update();
}

// A pending first ramp click is dropped so it cannot carry over into another mode.
void CGlimDlg1::set_edit_mode(int mode) {
    tool_.edit_mode = mode;
    tool_.first_ramp_entry.reset();
}

// Any hit in the frame band goes to table_press, whatever the mode. A right click takes the fill
// colour, or only its alpha on the alpha plane, from the result pixel under the pointer, if that
// pixel lies inside the result. Mode 1 sets the centre, mode 5 smooths the focus table once on
// press but not on drag, and mode 7 starts the range on press and moves its second corner on drag.
// Other modes return without touching the controls.
void CGlimDlg1::preview_press(QPoint at, Qt::MouseButton button, bool drag) {
    GlimTable& table = state_.glimwork.table;
    // The frame around the preview is the focus-line table.
    if (const auto entry = glim_frame_entry(at.x(), at.y())) {
        table_press(at, button);
        return;
    }
    read_edits();
    if (button == Qt::RightButton) {
        // The fill colour (or its alpha) from the result under the pointer.
        const Point p = glim_preview_point(tool_, at.x(), at.y());
        if (tool_.result.contains(p.x, p.y)) {
            const std::uint8_t* px = tool_.result.at(p.x, p.y);
            if (tool_.plane == GlimPlane::alpha)
                tool_.fill[3] = px[3];
            else
                tool_.fill = {px[0], px[1], px[2], tool_.fill[3]};
        }
        face_->update();
        return;
    }
    switch (tool_.edit_mode) {
        case 1:
            tool_.centre = glim_preview_point(tool_, at.x(), at.y());
            break;
        case 5:
            if (!drag) glim_smooth_focus(table, tool_.plane);
            has_trial_ = false;
            break;
        case 7: {
            const Point p = glim_preview_point(tool_, at.x(), at.y());
            if (!drag || !tool_.range)
                tool_.range = GlimRange{p.x, p.y, p.x, p.y};
            else
                tool_.range->x1 = p.x, tool_.range->y1 = p.y;
            break;
        }
        default:
            return;
    }
    // The edits show the range in order; the tool keeps the drag's own corners meanwhile.
    const auto range = tool_.range;
    // Rewrites the edits from the tool and repaints.
    show_tool();
    tool_.range = range;
}

// The entry comes from the frame or the strip. A strip click picks its plane by the half hit; a
// frame click uses the tool's plane. A right click or the provisional box reverses the action. In
// mode 2 on the frame or mode 4 on the strip, a plain click writes the fill; with provisional it
// restores the entry; otherwise it copies the entry into the fill. Mode 5 smooths whichever table
// was hit.
void CGlimDlg1::table_press(QPoint at, Qt::MouseButton button) {
    GlimTable& table = state_.glimwork.table;
    const auto frame = glim_frame_entry(at.x(), at.y());
    const auto strip = glim_strip_entry(at.x(), at.y());
    if (!frame && !strip) return;
    const int entry = frame ? *frame : strip->entry;
    const GlimPlane plane = strip ? (strip->alpha_part ? GlimPlane::alpha : GlimPlane::rgb) : tool_.plane;
    const bool reverse = button == Qt::RightButton || checks_[provisional]->isChecked();
    const int mode = tool_.edit_mode;
    if ((mode == 2 && frame) || (mode == 4 && strip)) {
        if (!reverse) {
            glim_write_entry(table, entry, tool_.fill, plane, frame && checks_[four_sides]->isChecked());
        } else if (checks_[provisional]->isChecked()) {
            glim_restore_entry(table, entry, plane);
        } else {
            const GlimTable::Entry& e = table.first[entry];
            if (plane == GlimPlane::alpha)
                tool_.fill[3] = e[3];
            else
                tool_.fill = {e[0], e[1], e[2], tool_.fill[3]};
        }
    } else if (mode == 5) {
        if (frame)
            glim_smooth_focus(table, tool_.plane);
        else
            glim_smooth_circle(table, tool_.plane);
    } else if (mode == 6) {
        // A ramp needs two clicks on the same table, told apart by comparing each entry with
        // circle_first. If the first entry was 10 on the frame and the second is on the circle,
        // the second click just becomes the new first.
        const bool same_table =
            tool_.first_ramp_entry &&
            (*tool_.first_ramp_entry >= GlimTable::circle_first) == (entry >= GlimTable::circle_first);
        if (!same_table) {
            tool_.first_ramp_entry = entry;
            return;
        }
        glim_ramp(table, *tool_.first_ramp_entry, entry, tool_.plane);
        tool_.first_ramp_entry.reset();
    } else {
        return;
    }
    table_changed();
}

// The left column covers x 266..335 with v = 4 * (x - 266): x = 300 gives 136, and x from 330 on
// clamps to 255. The right column starts counting at 346, so x 337..345 all give 0. The y band
// picks the value; a y outside every band changes nothing.
void CGlimDlg1::slider_at(QPoint at) {
    const int x = at.x(), y = at.y();
    const auto value = [](int v) { return std::clamp(v, 0, 255); };
    if (x >= 266 && x <= 335) {
        const int v = value(4 * (x - 266));
        if (y >= 369 && y <= 377) tool_.fill[0] = static_cast<std::uint8_t>(v);
        if (y >= 379 && y <= 387) tool_.fill[1] = static_cast<std::uint8_t>(v);
        if (y >= 389 && y <= 397) tool_.fill[2] = static_cast<std::uint8_t>(v);
        if (y >= 399 && y <= 412) tool_.fill[3] = static_cast<std::uint8_t>(v);
    } else if (x >= 337 && x <= 415) {
        const int v = value(4 * (x - 346));
        if (y >= 369 && y <= 377) tool_.amount = v;
        if (y >= 379 && y <= 387) tool_.paper_density = v;
        if (y >= 389 && y <= 397) tool_.size = v;
    }
    face_->update();
}

bool CGlimDlg1::confirm_close(const char* text) {
    return confirm(QString::fromUtf8(text), this);
}

// If the confirmation is refused, the dialog stays open. Otherwise the edits are read and
// glim_close runs before the dialog closes, and the caller then takes result().
void CGlimDlg1::accept() {
    if (!confirm_close("実行結果を、画像ウィンドウに転送します。\n転送される実行結果データは、\n"
                       "「実行結果ｲﾒｰｼﾞ」ボタンで確認します。"))
        return;
    read_edits();
    glim_close(state_.glimwork, tool_, state_.data_path);
    QDialog::accept();
}

// QDialog sends Escape here too, so it asks the same question; the tool is closed the same way as
// on OK.
void CGlimDlg1::reject() {
    if (!confirm_close("実行結果を、破棄します。")) return;
    read_edits();
    glim_close(state_.glimwork, tool_, state_.data_path);
    QDialog::reject();
}

}  // namespace tav::app
