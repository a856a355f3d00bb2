/*
 * CPers1 fills its controls from state_.drafter and the perspective options when it is built, and
 * keeps each control in edits_ or checks_ under its dialog185 id. Nothing is written back until
 * accept(), which reads those controls in the same id order; Cancel leaves the state as it was.
 * The rows of option boxes and face boxes come from the option_boxes and face_boxes tables, and
 * the face boxes sit in a row directly under the paste_faces box. face_clicked keeps at least one
 * face ticked while the dialog is open. The "やりかた" button opens CPers2 as a modal dialog: a fixed
 * picture of a box with numbered corners, plus the instructions.
 */
#include "drafter/vanishing_point_dialog.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "drafter/vanishing_options.hpp"
#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"

namespace tav::app {

namespace {

using namespace dialog185;

// Pairs a control id with the perspective option it shows and its label; the order of option_boxes
// is the order the boxes are stacked in the dialog.
struct OptionBox {
    int id;
    PerspectiveOption option;
    const char* text;
};

// The paste_faces entry also triggers the row of face boxes inserted right after it in the
// constructor.
const OptionBox option_boxes[] = {
    {level_horizon, PerspectiveOption::level_horizon, "パース設定モードで、水平線を水平に固定。"},
    {upright_vertical, PerspectiveOption::upright_vertical,
     "パース設定モードで、垂線を水平線から直角に固定。"},
    {keep_horizon, PerspectiveOption::keep_horizon, "現在の水平線と縦の消失点を固定して、パース設定。"},
    {keep_perspective, PerspectiveOption::keep_perspective,
     "現在のパースを保持。パース設定で消失点変更をしない。（確認用）"},
    {outline_lines, PerspectiveOption::outline_lines,
     "「LINE」＋「パース」で「実行」時、箱の輪郭にそって、LINE描画をする。"},
    {paste_faces, PerspectiveOption::paste_faces,
     "「BOXFILL」＋「パース」＋「複写」＋「変形」＋「コピー筆」で「実行」時、"},
    {perspective_copy, PerspectiveOption::perspective_copy, "変形コピーで、コピーされた絵にパースをつける。"},
    {reverse_copy, PerspectiveOption::reverse_copy, "変形コピーで、逆方向にコピーする。"},
};

struct FaceBox {
    int id;
    PerspectiveFace face;
    const char* text;
};

// Both the face row and the loops in face_clicked and accept() go through this table, so a face
// added here is built, guarded and saved without other changes.
const FaceBox face_boxes[] = {
    {face_bottom, BoxFace::bottom, "下面"},         {face_top, BoxFace::top, "上面"},
    {face_right, BoxFace::right, "右面"},           {face_left, BoxFace::left, "左面"},
    {face_back_right, BoxFace::back_right, "奥右"}, {face_back_left, BoxFace::back_left, "奥左"},
};

QString horizon_text_of(int angle) {
    return QStringLiteral("水平線角度 : %1").arg(angle);
}

// The numbered box of the how-to dialog, drawn at twice its coordinates.
class HowToPicture : public QWidget {
public:
    explicit HowToPicture(QWidget* parent) : QWidget(parent) { setFixedSize(190, 190); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // The b points are the bottom corners and the t points the top corners; the black pen
        // draws the box edges between them.
        const QPoint b1(40, 140), b2(80, 180), b3(160, 160), b4(120, 120);
        const QPoint t1(40, 60), t2(80, 100), t3(160, 80), t4(120, 40);
        p.setPen(QPen(Qt::black, 2));
        for (const auto& [a, b] :
             {std::pair{b4, b1}, {t1, t2}, {t2, t3}, {t3, t4}, {b1, t1}, {b2, t2}, {b3, t3}})
            p.drawLine(a, b);
        p.setPen(QPen(Qt::red, 2));
        // The red path runs through the corners in the order they are to be clicked (b1, b2, b3,
        // b4, t4, t1), and labels[i] below places number i+1 beside path[i], e.g. "1" at (20,130)
        // next to b1 at (40,140).
        const QPoint path[] = {b1, b2, b3, b4, t4, t1};
        // Six points give five segments, hence the condition i + 1 < 6.
        for (int i = 0; i + 1 < 6; ++i) p.drawLine(path[i], path[i + 1]);
        p.setPen(Qt::black);
        const QPoint labels[] = {{20, 130}, {70, 170}, {150, 150}, {110, 90}, {110, 10}, {20, 30}};
        for (int i = 0; i < 6; ++i) p.drawText(QRect(labels[i], QSize(16, 16)), QString::number(i + 1));
    }
};

}  // namespace

CPers1::CPers1(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    name_dialog(*this, 185);
    setWindowTitle(QStringLiteral("パースペクティブ"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const char* point_names[3] = {"消失点1（右）", "消失点2（左）", "消失点3（縦）"};
    // Index i of xs, ys and parallels matches vanishing_point[i] and parallel_flag[i]; accept()
    // uses the same three tables to read the values back.
    const int xs[3] = {point1_x, point2_x, point3_x}, ys[3] = {point1_y, point2_y, point3_y};
    const int parallels[3] = {parallel1, parallel2, parallel3};
    const DrafterState& d = state_.drafter;
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(point_names[i]), this), i, 0);
        for (int axis = 0; axis < 2; ++axis) {
            const int id = axis == 0 ? xs[i] : ys[i];
            auto* edit = new QLineEdit(
                QString::number(axis == 0 ? d.vanishing_point[i].x : d.vanishing_point[i].y), this);
            edit->setObjectName(QString::number(id));
            // Only integers from -99999 to 99999 can be typed, but the text may still be left
            // empty or as "-"; toInt then gives 0 in accept().
            edit->setValidator(new QIntValidator(-99999, 99999, edit));
            edit->setFixedWidth(70);
            grid->addWidget(edit, i, 1 + axis);
            edits_[id] = edit;
        }
        // The angle is only shown in the label; only the flag can be changed from this box.
        auto* parallel = new QCheckBox(QStringLiteral("平行線 %1度").arg(d.parallel_angle[i]), this);
        parallel->setObjectName(QString::number(parallels[i]));
        parallel->setChecked(d.parallel_flag[i]);
        grid->addWidget(parallel, i, 3);
        checks_[parallels[i]] = parallel;
    }
    grid->addWidget(new QLabel(QStringLiteral("（左は角度）"), this), 3, 3);
    auto* horizon = new QLabel(horizon_text_of(d.horizon_angle), this);
    horizon->setObjectName(QString::number(horizon_text));
    grid->addWidget(horizon, 3, 0, 1, 3);
    layout->addLayout(grid);

    for (const OptionBox& o : option_boxes) {
        auto* box = new QCheckBox(QString::fromUtf8(o.text), this);
        box->setObjectName(QString::number(o.id));
        box->setChecked(perspective_option(state_, o.option));
        layout->addWidget(box);
        checks_[o.id] = box;
        // The face boxes get a 24-pixel indent so they read as sub-options of paste_faces.
        if (o.id == paste_faces) {
            auto* faces = new QHBoxLayout;
            faces->addSpacing(24);
            for (const FaceBox& f : face_boxes) {
                auto* face = new QCheckBox(QString::fromUtf8(f.text), this);
                face->setObjectName(QString::number(f.id));
                face->setChecked(perspective_face(state_, f.face));
                // Only the face boxes get a click handler; the id is captured by value so each
                // lambda knows its own box.
                connect(face, &QCheckBox::clicked, this,
                        [this, id = f.id](bool on) { face_clicked(id, on); });
                faces->addWidget(face);
                checks_[f.id] = face;
            }
            faces->addStretch();
            layout->addLayout(faces);
        }
    }
    layout->addWidget(
        new QLabel(QStringLiteral("＃現在、変形コピーはエラーチェックをしてませんので注意。"), this));
    auto* how_to_button = new QPushButton(QStringLiteral("やりかた"), this);
    how_to_button->setObjectName(QString::number(how_to));
    how_to_button->setAutoDefault(false);
    // Runs the how-to dialog modally on the stack; its result is ignored.
    connect(how_to_button, &QPushButton::clicked, this, [this] {
        CPers2 dialog(this);
        dialog.exec();
    });
    layout->addWidget(how_to_button, 0, Qt::AlignLeft);
    layout->addWidget(make_ok_cancel(*this));
}

// At least one face stays chosen: the last one switched off brings back "下面" ("上面" when it was
// "下面" itself).
void CPers1::face_clicked(int id, bool on) {
    // Ticking a box can never leave all faces off, so only unticking needs the check. For example,
    // with only 右面 ticked, unticking it finds no other ticked face, so 下面 is ticked. setChecked
    // does not emit clicked, so this does not call face_clicked again.
    if (on) return;
    for (const FaceBox& f : face_boxes)
        if (f.id != id && checks_[f.id]->isChecked()) return;
    checks_[id == face_bottom ? face_top : face_bottom]->setChecked(true);
}

void CPers1::accept() {
    DrafterState& d = state_.drafter;
    const int xs[3] = {point1_x, point2_x, point3_x}, ys[3] = {point1_y, point2_y, point3_y};
    const int parallels[3] = {parallel1, parallel2, parallel3};
    for (int i = 0; i < 3; ++i) {
        // Text that is empty or just "-" is stored as 0.
        d.vanishing_point[i] = {edits_[xs[i]]->text().toInt(), edits_[ys[i]]->text().toInt()};
        d.parallel_flag[i] = checks_[parallels[i]]->isChecked();
    }
    for (const OptionBox& o : option_boxes)
        set_perspective_option(state_, o.option, checks_[o.id]->isChecked());
    // The boxes already keep one face chosen; they are taken over as they stand.
    for (const FaceBox& f : face_boxes)
        state_.perspective.faces[static_cast<int>(f.face)] = checks_[f.id]->isChecked();
    // The base accept closes the dialog with Accepted only after the state has been written.
    QDialog::accept();
}

CPers2::CPers2(QWidget* parent) : QDialog(parent) {
    name_dialog(*this, 186);
    setWindowTitle(QStringLiteral("パース設定のやりかた"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new HowToPicture(this), 0, Qt::AlignHCenter);
    const char* texts[] = {
        "上図の様に、番号順にポイントを指定して、\n箱を描きますと、消失点が算出されます。",
        "「角度」は、点２と消失点を結ぶ角度です。",
        "（注）指定は、マウスクリックです。ドラッグしないでください。右クリックでやりなおし。\n"
        "極端なパースをつけると誤差でます。",
        "点参照、点固定は、ＯＦＦにしてください。\nＯＮにしておくと、パース設定できません。",
    };
    for (const char* t : texts) layout->addWidget(new QLabel(QString::fromUtf8(t), this));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

}  // namespace tav::app
