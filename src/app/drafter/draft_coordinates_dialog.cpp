/*
 * Implements dialog 191, which shows ten drafter coordinates as editable integers: the range
 * corner and size, the copy source's two corners and the move value, two per row in five rows. The
 * values come from `coordinates_of` when the dialog is built, and are written back through
 * `apply_coordinates` only when it is accepted.
 */
#include "drafter/draft_coordinates_dialog.hpp"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "drafter/draft_coordinates.hpp"
#include "shell/app_state.hpp"
#include "shell/dialog_helpers.hpp"

namespace tav::app {

namespace {

using namespace dialog191;

// Index n = 2·row + col ties each edit to its control id, to `values` in the constructor and to
// the argument order in `accept`, so all three orders must stay the same.
constexpr int edit_ids[10] = {range_x,   range_y,   range_width, range_height, source_x0,
                              source_y0, source_x1, source_y1,   move_x,       move_y};

const char* const row_labels[5] = {"範囲 左上", "範囲 幅・高さ", "複写copy元 左上", "複写copy元 右下",
                                   "copy元 / 移動値"};

}  // namespace

CDraftDlg3::CDraftDlg3(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    name_dialog(*this, 191);
    setWindowTitle(QStringLiteral("座標設定"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const DraftCoordinates c = coordinates_of(state_);
    const int values[10] = {c.range_x,   c.range_y,   c.range_width, c.range_height, c.source_x0,
                            c.source_y0, c.source_x1, c.source_y1,   c.move_x,       c.move_y};
    for (int row = 0; row < 5; ++row) {
        grid->addWidget(new QLabel(QString::fromUtf8(row_labels[row]), this), row, 0);
        for (int col = 0; col < 2; ++col) {
            // For example, row 2, column 1 gives n = 5, which is `source_y0`.
            const int n = 2 * row + col;
            auto* edit = new QLineEdit(QString::number(values[n]), this);
            edit->setObjectName(QString::number(edit_ids[n]));
            // The validator allows -99999..99999 but can still leave partial text such as "" or
            // "-".
            edit->setValidator(new QIntValidator(-99999, 99999, edit));
            edit->setFixedWidth(80);
            grid->addWidget(edit, row, 1 + col);
            edits_[n] = edit;
        }
    }
    layout->addLayout(grid);
    auto* note = new QLabel(
        QStringLiteral("範囲は左上と幅・高さ、コピー元は左上と右下（絶対座標）で指定します。"), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(make_ok_cancel(*this));
}

void CDraftDlg3::accept() {
    // `QString::toInt` returns 0 for text it cannot parse, so an empty or partial field is applied
    // as 0.
    const auto at = [this](int n) { return edits_[n]->text().toInt(); };
    apply_coordinates(state_, {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9)});
    // The base `accept` runs only after the values are applied, so the caller sees the new state
    // as soon as `exec` returns Accepted.
    QDialog::accept();
}

}  // namespace tav::app
