/*
 * Exercises the main control panel (CToolDlg1) and the brush panel (CBrushDlg1) directly against a
 * fresh AppState and CustomBrushes, with no program window running. Clicks land either on a
 * panel's drawn face at fixed pixel positions or on named child widgets through test::click and
 * child. The checks read back the state fields, the pixels drawn on the face and the signals the
 * panels emit. The panels change state_ and custom_ in place, so a test can preset values before
 * constructing a panel, to see what opening rewrites, or change them afterwards and ask the panel
 * to refresh. Help dialogs are modal and are driven from inside test::when_modal, which is
 * registered before the button that opens them.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "brush/brush_list.hpp"
#include "brush/brush_panel.hpp"
#include "brush/brush_switch.hpp"
#include "brush/main_control_panel.hpp"
#include "brush/panel_brush_face.hpp"
#include "brush/panel_help_dialogs.hpp"
#include "brush/panel_tips.hpp"
#include "common/brush_kinds.hpp"
#include "shell/app_state.hpp"
#include "shell/settings.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;
using test::child;
using test::face_pixel;

namespace {

// Integer halves: for a rect at x 10 with width 21 this gives x 20.
QPoint centre_of(PanelRect r) {
    return QPoint(r.x + r.width / 2, r.y + r.height / 2);
}

}  // namespace

class PanelsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // A new AppState for every test, so no brush, mode or mask settings carry over from the
        // previous one.
        state_ = std::make_unique<AppState>();
        reset_palette(*state_);
        // The custom brush records go back to a default-constructed set.
        custom_ = CustomBrushes{};
    }

    // ---- main control panel ----

    void opening_sets_the_normal_brush_in_brush_mode_with_grey_mask_boxes() {
        state_->brush.kind = BrushKind::copy;
        state_->brush.list_index = to_int(BrushKind::copy);
        state_->click_mode = ClickMode::SCROLL;
        // Every value here is preset to something other than the default, so the checks below show
        // that opening the panel resets all of them.
        custom_.records[0][1] = to_int(BrushKind::crayon);
        CToolDlg1 panel(*state_, custom_);
        QCOMPARE(panel.objectName(), QString("dialog131"));
        QCOMPARE(state_->brush.kind, BrushKind::normal);
        QCOMPARE(state_->brush.list_index, 0);
        QCOMPARE(state_->click_mode, ClickMode::BRUSH);
        QCOMPARE(custom_.records, CustomBrushes::initial_records());
        QVERIFY(child<QRadioButton>(panel, dialog131::brush_mode)->isChecked());
        QCOMPARE(child<QLabel>(panel, dialog131::mode_label)->text(), QString("BRUSH"));
        QCOMPARE(child<QCheckBox>(panel, dialog131::mask_invert)->checkState(), Qt::PartiallyChecked);
        QCOMPARE(child<QCheckBox>(panel, dialog131::mask_draw)->checkState(), Qt::PartiallyChecked);
        QVERIFY(child<QCheckBox>(panel, dialog131::eyedropper_from_select_layer)
                    ->isChecked());  // eyedropper from the select layer
        QVERIFY(child<QCheckBox>(panel, dialog131::eyedropper_picks_alpha)
                    ->isChecked());  // eyedropper picks alpha
    }

    void bar_ends_give_the_edge_values() {
        CToolDlg1 panel(*state_, custom_);
        QWidget& face = *panel.face();
        QSignalSpy changed(&panel, &CToolDlg1::brush_changed);
        // The size bar runs from x 10 to x 42 on row 202: its left end gives size 1 and its right
        // end gives 63.
        QTest::mouseClick(&face, Qt::LeftButton, {}, QPoint(10, 202));
        QCOMPARE(state_->brush.size, 1);
        QTest::mouseClick(&face, Qt::LeftButton, {}, QPoint(42, 202));
        QCOMPARE(state_->brush.size, 63);
        QTest::mouseClick(&face, Qt::LeftButton, {}, QPoint(43, 202));  // right of the short bar
        QCOMPARE(state_->brush.size, 63);
        // The density bar on row 139 spans x 10 to x 74 and gives 0 to 255.
        QTest::mouseClick(&face, Qt::LeftButton, {}, QPoint(10, 139));
        QCOMPARE(state_->brush.density, 0);
        QTest::mouseClick(&face, Qt::LeftButton, {}, QPoint(74, 139));
        QCOMPARE(state_->brush.density, 255);
        // Five clicks but four signals: the click at x 43 emitted no brush_changed.
        QCOMPARE(changed.count(), 4);
        // Dragging along the paper bar sets both of its values as it goes.
        QTest::mousePress(&face, Qt::LeftButton, {}, QPoint(10, 149));
        QTest::mouseMove(&face, QPoint(30, 149));
        // A drag to x 30 on the paper bar sets both paper_density and texture_strength to 80
        // before the release.
        QCOMPARE(state_->brush.paper_density, 80);
        QCOMPARE(state_->brush.texture_strength, 80);
        QTest::mouseRelease(&face, Qt::LeftButton, {}, QPoint(30, 149));
        // The size bar rebuilt the preview tip for size 63.
        QCOMPARE(int(state_->brush_scratch.tip_preview[31 * 63 + 31]), radial_tip_value(63, 31, 31));
    }

    void storing_into_a_corner_box_changes_the_square_at_once() {
        CToolDlg1 panel(*state_, custom_);
        QWidget& face = *panel.face();
        // The square at (30, 6) starts out showing the corner colour stored by reset_palette.
        QCOMPARE(face_pixel(face, 30, 6), QColor(0, 255, 255));
        state_->brush.set_current_colour({10, 20, 30});
        QTest::mouseClick(&face, Qt::LeftButton, {}, QPoint(14, 10));  // top-left corner box
        // Clicking a corner box stores the current colour into it as a packed value.
        QCOMPARE(state_->palette.corner_colour[0], pack_colour(10, 20, 30));
        QCOMPARE(face_pixel(face, 30, 6), QColor(10, 20, 30));
        // Both the box itself and the square are redrawn with the stored colour.
        QCOMPARE(face_pixel(face, 12, 8), QColor(10, 20, 30));
        // A right click takes a memory box's colour; the current colour box shows it.
        QTest::mouseClick(&face, Qt::RightButton, {}, QPoint(14, 28));  // white memory box
        QCOMPARE(state_->brush.current_colour(), (Rgb{255, 255, 255}));
        // The current colour box is drawn at (60, 175).
        QCOMPARE(face_pixel(face, 60, 175), QColor(255, 255, 255));
        // A click in the square picks the colour under it.
        QTest::mouseClick(&face, Qt::RightButton, {}, QPoint(30, 6));
        QCOMPARE(state_->brush.current_colour(), (Rgb{10, 20, 30}));
    }

    void stroke_mode_icon_steps_both_ways_and_wraps() {
        CToolDlg1 panel(*state_, custom_);
        state_->brush.stroke_mode = 0;
        QTest::mouseClick(panel.face(), Qt::RightButton, {}, QPoint(20, 216));
        // A right click steps back and wraps from 0 to 4; a left click steps forward and wraps
        // from 4 back to 0, so the modes run from 0 to 4.
        QCOMPARE(state_->brush.stroke_mode, 4);
        QTest::mouseClick(panel.face(), Qt::LeftButton, {}, QPoint(20, 216));
        QCOMPARE(state_->brush.stroke_mode, 0);
    }

    void mode_radios_set_the_click_mode_and_label() {
        CToolDlg1 panel(*state_, custom_);
        QSignalSpy mode_changed(&panel, &CToolDlg1::click_mode_changed);
        test::click(panel, dialog131::magnify_mode);
        QCOMPARE(state_->click_mode, ClickMode::MAGNIFY);
        QCOMPARE(child<QLabel>(panel, dialog131::mode_label)->text(), QString("MAGNIFY"));
        test::click(panel, dialog131::scroll_mode);
        QCOMPARE(state_->click_mode, ClickMode::SCROLL);
        QCOMPARE(child<QLabel>(panel, dialog131::mode_label)->text(), QString("SCROLL"));
        // One click_mode_changed signal per radio click.
        QCOMPARE(mode_changed.count(), 2);
        // Without their panels "D" and "P" cannot be chosen.
        QVERIFY(!child(panel, dialog131::drafter_mode)->isEnabled());
        QVERIFY(!child(panel, dialog131::paint_mode)->isEnabled());
        test::click(panel, dialog131::drafter_mode);
        // Clicking a disabled radio leaves the mode at SCROLL.
        QCOMPARE(state_->click_mode, ClickMode::SCROLL);
    }

    void mode_radio_d_opens_but_never_closes_the_drafter_panel() {
        CToolDlg1 panel(*state_, custom_);
        QList<bool> calls;
        // Registering a handler for this id enables both the D radio and its panel button. The
        // handler receives true to open the panel and false to close it.
        panel.set_panel_handler(1027, [&calls](bool show) { calls.append(show); });
        QVERIFY(child(panel, dialog131::drafter_mode)->isEnabled());
        QVERIFY(child(panel, dialog131::drafter_button)->isEnabled());
        test::click(panel, dialog131::drafter_mode);
        QCOMPARE(state_->click_mode, ClickMode::DRAFT);
        QCOMPARE(child<QLabel>(panel, dialog131::mode_label)->text(), QString("DRAFT"));
        test::click(panel, dialog131::brush_mode);
        test::click(panel, dialog131::drafter_mode);
        // Choosing D a second time, after BRUSH, made no second call, so the handler was called
        // only once.
        QCOMPARE(calls, QList<bool>{true});
        QVERIFY(child(panel, dialog131::drafter_button)->isChecked());
        test::click(panel, dialog131::drafter_button);  // the panel button does close it
        QCOMPARE(calls, (QList<bool>{true, false}));
        QVERIFY(!child(panel, dialog131::drafter_button)->isChecked());
    }

    void panel_buttons_without_their_panel_stay_disabled_and_b_toggles_the_brush_panel() {
        CToolDlg1 panel(*state_, custom_);
        using namespace dialog131;
        for (int id : {layer_button, filter_button, drafter_button, mask_button, paint_button,
                       correction_button, random_button})
            QVERIFY2(!child(panel, id)->isEnabled(), qPrintable(QString::number(id)));
        // The brush panel does not exist until the B button first creates it.
        QVERIFY(!panel.brush_panel());
        test::click(panel, dialog131::brush_button);
        QVERIFY(panel.brush_panel());
        QVERIFY(panel.brush_panel()->isVisible());
        QCOMPARE(panel.brush_panel()->objectName(), QString("dialog151"));
        QVERIFY(child(panel, dialog131::brush_button)->isChecked());
        test::click(panel, dialog131::brush_button);
        QVERIFY(!panel.brush_panel()->isVisible());
        QVERIFY(!child(panel, dialog131::brush_button)->isChecked());
        // Closing the brush panel itself clears the button too.
        test::click(panel, dialog131::brush_button);
        // Closing the panel window directly, rather than using the button, also unchecks the
        // button.
        panel.brush_panel()->close();
        QVERIFY(!child(panel, dialog131::brush_button)->isChecked());
    }

    void custom_pens_load_the_profile_presets() {
        CustomPen& pen = state_->palette.pen_preset;
        pen.colour = pack_colour(80, 40, 20);
        // The slot layout read back below: index 3 is alpha, 4 density, 5 paper, 6 texture, 7
        // size, 8 kind, 9 list index, 10 stroke mode and 11 tip shape.
        pen.slot_values = {0, 0, 0, 255, 80, 81, 200, 10, to_int(BrushKind::darken), 15, 0, 1};
        CustomPen& crayon = state_->palette.crayon_preset;
        crayon.slot_values = {0, 0, 0, 255, 128, 128, 64, 32, 40, 40, 2, 4};  // no kind of the list
        CToolDlg1 panel(*state_, custom_);
        // Reads the presets set above; the crayon preset's kind slot holds 40, and its button ends
        // up disabled.
        panel.refresh_from_state();
        QVERIFY(!child(panel, dialog131::crayon_preset)->isEnabled());
        test::click(panel, dialog131::pen_preset);
        const BrushSettings& b = state_->brush;
        QCOMPARE(b.current_colour(), (Rgb{80, 40, 20}));
        QCOMPARE(b.alpha_density, 255);
        QCOMPARE(b.density, 80);
        QCOMPARE(b.paper_density, 81);
        QCOMPARE(b.texture_strength, 200);
        QCOMPARE(b.size, 10);
        QCOMPARE(b.kind, BrushKind::darken);
        QCOMPARE(b.list_index, 15);
        QCOMPARE(b.stroke_mode, 0);
        QCOMPARE(b.tip_shape, 1);
    }

    void mask_boxes_stay_grey_until_the_mask_is_on() {
        CToolDlg1 panel(*state_, custom_);
        QSignalSpy mask_changed(&panel, &CToolDlg1::mask_changed);
        test::click(panel, dialog131::mask_invert);
        // With the mask off, a click on invert changes neither the value, the grey box nor any
        // signal.
        QCOMPARE(state_->masks.mask_invert, 0);
        QCOMPARE(child<QCheckBox>(panel, dialog131::mask_invert)->checkState(), Qt::PartiallyChecked);
        QCOMPARE(mask_changed.count(), 0);
        test::click(panel, dialog131::mask_on);
        QCOMPARE(state_->masks.mask_on, 1);
        QCOMPARE(child<QCheckBox>(panel, dialog131::mask_invert)->checkState(), Qt::Unchecked);
        test::click(panel, dialog131::mask_invert);
        QCOMPARE(state_->masks.mask_invert, 1);
        QCOMPARE(child<QCheckBox>(panel, dialog131::mask_invert)->checkState(), Qt::Checked);
        test::click(panel, dialog131::mask_draw);
        QCOMPARE(state_->masks.mask_draw, 1);
        // The two signals came from the mask_on click and the invert click.
        QCOMPARE(mask_changed.count(), 2);  // MASK ON and invert redraw, drawing does not
        test::click(panel, dialog131::mask_on);
        // Turning the mask off greys the boxes again.
        QCOMPARE(child<QCheckBox>(panel, dialog131::mask_draw)->checkState(), Qt::PartiallyChecked);
    }

    void stroke_switches_and_their_help_dialog_mirror_each_other() {
        CToolDlg1 panel(*state_, custom_);
        QSignalSpy line_changed(&panel, &CToolDlg1::line_mode_changed);
        // Preset to 3 so the check below shows that turning on line mode resets the point count to
        // -1.
        state_->stroke_switches.line_points.count = 3;
        test::click(panel, dialog131::simple_line);
        QVERIFY(state_->stroke_switches.line_mode_on());
        QCOMPARE(state_->stroke_switches.line_points.count, -1);
        test::click(panel, dialog131::density_test);
        QVERIFY(state_->stroke_switches.start_end_density_test);
        test::click(panel, dialog131::eyedropper_picks_alpha);
        QVERIFY(!state_->stroke_switches.eyedropper_picks_alpha);

        bool checked = false;
        test::when_modal([&](QDialog& help) {
            checked = true;
            QCOMPARE(help.objectName(), QString("dialog157"));
            // The help dialog opens showing the switches as they are at that moment.
            QVERIFY(child<QCheckBox>(help, dialog157::simple_line)->isChecked());
            QVERIFY(!child<QCheckBox>(help, dialog157::eyedropper_picks_alpha)->isChecked());
            QCOMPARE(child<QCheckBox>(help, dialog157::mask_draw)->checkState(), Qt::PartiallyChecked);
            test::click(help, dialog157::simple_line);
            QVERIFY(!state_->stroke_switches.line_mode_on());
            QVERIFY(
                !child<QCheckBox>(panel, dialog131::simple_line)->isChecked());  // the panel follows at once
            test::click(help, dialog157::mask_on);
            test::click(help, dialog157::mask_draw);
            QCOMPARE(state_->masks.mask_draw, 1);
            QCOMPARE(child<QCheckBox>(panel, dialog131::mask_draw)->checkState(), Qt::Checked);
            test::click(help, dialog157::pressure_boost);
            QVERIFY(state_->stroke_switches.pressure_boost);
            test::click(help, "1");
        });
        test::click(panel, dialog131::help_button);
        QVERIFY(checked);
        // One signal from the panel's line click and one from the help dialog's.
        QCOMPARE(line_changed.count(), 2);
        // The mask_on clicked inside the help dialog stays on in the panel after the dialog
        // closes.
        QVERIFY(child<QCheckBox>(panel, dialog131::mask_on)->isChecked());
    }

    // ---- brush panel ----

    void list_selects_choosable_kinds_and_shows_their_names() {
        CBrushDlg1 dialog(*state_, custom_);
        BrushKindList& list = *dialog.list();
        QSignalSpy changed(&dialog, &CBrushDlg1::brush_changed);
        QTest::mouseClick(&list, Qt::LeftButton, {}, list.row_rect(to_int(BrushKind::crayon)).center());
        QCOMPARE(state_->brush.kind, BrushKind::crayon);
        // Crayon sits at list position 3, which becomes both the list_index and the marked row.
        QCOMPARE(state_->brush.list_index, 3);
        QCOMPARE(list.marked_position(), 3);
        QCOMPARE(child<QLabel>(dialog, dialog151::kind_name)->text(), QString("クレヨン"));
        // Scrolled first so that firefly's row is in view; the later test checks on-screen rows
        // through a non-empty row_rect.
        list.set_scroll(10);
        QTest::mouseClick(&list, Qt::LeftButton, {}, list.row_rect(to_int(BrushKind::firefly)).center());
        QCOMPARE(state_->brush.kind, BrushKind::firefly);
        QCOMPARE(child<QLabel>(dialog, dialog151::kind_name)->text(), QString("ほたる"));
        QTest::mouseClick(&list, Qt::LeftButton, {},
                          list.row_rect(to_int(BrushKind::smudge_spread_dark)).center());
        QCOMPARE(state_->brush.kind, BrushKind::smudge_spread_dark);
        // One brush_changed signal per successful selection.
        QCOMPARE(changed.count(), 3);
        // Scrolled down, the unnamed positions show "未設定" and take no click.
        dialog.list()->set_scroll(35);
        QCOMPARE(child<QScrollBar>(dialog, dialog151::list_scroll_bar)->value(), 35);
        // Row 40 at scroll 35 is an unnamed position, so the click leaves the brush kind
        // unchanged.
        QTest::mouseClick(&list, Qt::LeftButton, {}, list.row_rect(40).center());
        QCOMPARE(state_->brush.kind, BrushKind::smudge_spread_dark);
    }

    void list_selection_follows_the_right_button_switch() {
        CToolDlg1 panel(*state_, custom_);
        test::click(panel, dialog131::brush_button);
        CBrushDlg1& dialog = *panel.brush_panel();
        BrushKindList& list = *dialog.list();
        QTest::mouseClick(&list, Qt::LeftButton, {}, list.row_rect(to_int(BrushKind::lighten)).center());
        QCOMPARE(state_->brush.kind, BrushKind::lighten);
        child<QScrollBar>(dialog, dialog151::list_scroll_bar)->setValue(20);
        // Moving the panel's scroll bar scrolls the list to the same value.
        QCOMPARE(list.scroll(), 20);

        switch_brush_kind(state_->brush, BrushKind::eraser);  // as a right double click does
        // follow_brush_selection marks the new kind and scrolls the list until its row is visible.
        panel.follow_brush_selection();
        QCOMPARE(list.marked_position(), to_int(BrushKind::eraser));
        QVERIFY(!list.row_rect(to_int(BrushKind::eraser)).isEmpty());  // scrolled into view
        QCOMPARE(child<QLabel>(dialog, dialog151::kind_name)->text(), QString("消しゴム"));

        restore_saved_brush(state_->brush);
        panel.follow_brush_selection();
        // After restoring the saved brush, the mark and the view return to lighten.
        QCOMPARE(list.marked_position(), to_int(BrushKind::lighten));
        QVERIFY(!list.row_rect(to_int(BrushKind::lighten)).isEmpty());
    }

    void dragging_a_list_entry_onto_a_custom_button_stores_and_a_click_restores() {
        CBrushDlg1 dialog(*state_, custom_);
        dialog.show();
        BrushKindList& list = *dialog.list();
        QWidget& face = *dialog.face();
        BrushSettings& b = state_->brush;
        // Before anything is stored, button 2 selects the firefly.
        const QPoint button = centre_of(custom_button_rect(2));  // starts as the firefly
        QTest::mouseClick(&face, Qt::LeftButton, {}, button);
        QCOMPARE(b.kind, BrushKind::firefly);

        b.set_current_colour({1, 2, 3});
        b.alpha_density = 4;
        b.density = 5;
        b.texture_strength = 6;
        b.size = 7;
        b.tip_shape = 3;
        QTest::mousePress(&list, Qt::LeftButton, {}, list.row_rect(to_int(BrushKind::lens)).center());
        // The release point is the button's face position converted into list coordinates, so the
        // drag ends on the button.
        QTest::mouseRelease(&list, Qt::LeftButton, {}, list.mapFromGlobal(face.mapToGlobal(button)));
        // Fields 2 to 9 of the record hold red, green, blue, alpha, density, texture, size and tip
        // shape, in that order.
        QCOMPARE(custom_.records[2], (CustomBrushRecord{0, 7, 1, 2, 3, 4, 5, 6, 7, 3}));

        // The brush is cleared first, so every value checked below must come from the stored
        // record.
        b = BrushSettings{};
        QTest::mouseClick(&face, Qt::LeftButton, {}, button);
        QCOMPARE(b.kind, BrushKind::lens);
        QCOMPARE(b.list_index, 42);
        QCOMPARE(b.current_colour(), (Rgb{1, 2, 3}));
        QCOMPARE(b.alpha_density, 4);
        QCOMPARE(b.density, 5);
        QCOMPARE(b.texture_strength, 6);
        QCOMPARE(b.size, 7);
        QCOMPARE(b.tip_shape, 3);
        QCOMPARE(list.marked_position(), -1);
        QCOMPARE(child<QLabel>(dialog, dialog151::kind_name)->text(), QString("レンズ"));

        // A release back on the list is a plain click: nothing is stored.
        const CustomBrushRecord before = custom_.records[0];
        QTest::mousePress(&list, Qt::LeftButton, {}, list.row_rect(3).center());
        QTest::mouseRelease(&list, Qt::LeftButton, {}, list.row_rect(4).center());
        QCOMPARE(custom_.records[0], before);
        // The press on row 3 set the kind (crayon) even though the release was on row 4.
        QCOMPARE(b.kind, BrushKind::crayon);
    }

    void size_strip_and_tip_grid_set_the_brush() {
        CBrushDlg1 dialog(*state_, custom_);
        QWidget& face = *dialog.face();
        // The size strip runs from x 6 (size 1) to x 68 (size 63) on row 180.
        QTest::mouseClick(&face, Qt::LeftButton, {}, QPoint(6, 180));
        QCOMPARE(state_->brush.size, 1);
        QTest::mouseClick(&face, Qt::LeftButton, {}, QPoint(68, 180));
        QCOMPARE(state_->brush.size, 63);
        QTest::mouseClick(&face, Qt::LeftButton, {}, QPoint(60, 240));  // bottom row, third cell
        QCOMPARE(state_->brush.tip_shape, 5);
        // Picking a tip rebuilds the scaled tip for the current size 63, which gives 63 * 63
        // values.
        QCOMPARE(state_->brush_scratch.scaled_tip.size(), std::size_t(63 * 63));
    }

    void check_boxes_keep_the_stroke_switches_and_help_pages_through_the_kinds() {
        CBrushDlg1 dialog(*state_, custom_);
        test::click(dialog, dialog151::pattern_mode);
        // Both mode boxes are clicked on the brush panel before the help opens, so the help is
        // expected to show them checked.
        test::click(dialog, dialog151::stamp_mode);
        QVERIFY(state_->stroke_switches.pattern_mode);
        QVERIFY(state_->stroke_switches.stamp_mode);
        state_->brush.kind = BrushKind::copy_alpha_black_out;
        bool checked = false;
        test::when_modal([&](QDialog& help) {
            checked = true;
            QCOMPARE(help.objectName(), QString("dialog158"));
            QLabel& name = *child<QLabel>(help, "kindName");
            QLabel& text = *child<QLabel>(help, "kindHelp");
            QCOMPARE(name.text(), QString("コピー alp黒抜"));
            // The help opens on the current kind's page, and a single step forward reaches the
            // last page.
            test::click(help, "kindNext");
            QCOMPARE(name.text(), QString("Filter TEST"));
            QVERIFY(!child(help, "kindNext")->isEnabled());  // the last page
            // Thirty-one steps back from the last page reach the first, so the last page is 31
            // steps from the first.
            for (int i = 0; i < 31; ++i) test::click(help, "kindPrevious");
            QCOMPARE(name.text(), QString("ノーマル"));
            QCOMPARE(text.text(), QString("普通の筆：紙質感などの影響をうけません。"));
            QVERIFY(!child(help, "kindPrevious")->isEnabled());
            QVERIFY(child<QCheckBox>(help, dialog158::pattern_mode)->isChecked());
            QVERIFY(child<QCheckBox>(help, dialog158::stamp_mode)->isChecked());
            test::click(help, dialog158::random_mode);
            QVERIFY(state_->stroke_switches.random_mode);
            // Boxes in the help dialog change the state at once, and the brush panel's matching
            // box follows.
            QVERIFY(child<QCheckBox>(dialog, dialog151::random_mode)->isChecked());
            test::click(help, "1");
        });
        test::click(dialog, dialog151::help_button);
        QVERIFY(checked);
    }

private:
    // Held by pointer so init can replace the whole AppState with a new one before each test.
    std::unique_ptr<AppState> state_;
    CustomBrushes custom_;
};

QTEST_MAIN(PanelsTest)
#include "panels_test.moc"
