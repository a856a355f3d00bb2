/*
 * Checks the filter, mask and random panels and the firefly brush by driving them with mouse
 * clicks and with test::click on child ids. Some slots build a panel alone over a bare AppState;
 * the others start a whole program through Program and open the panel from the main control panel.
 * Each check reads the shared AppState the panel writes, and the widgets on other panels that
 * mirror the same switches. Where a panel shows a dialog, the reply is armed with test::when_modal
 * before the click that brings it up.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "brush/brush_panel.hpp"
#include "brush/main_control_panel.hpp"
#include "brush/mask_panel.hpp"
#include "brush/random_panel.hpp"
#include "filter/filter_panel.hpp"
#include "filter/filter_presets.hpp"
#include "image/view_geometry.hpp"
#include "layers/pixel_access.hpp"
#include "shell/app_state.hpp"
#include "shell/settings.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;
using test::child;
using test::face_pixel;

namespace {

// Starts a program whose one window holds a 40 x 30 picture unless told otherwise. layer_pixel
// reads the stored RGBA of the active window's layer, while picture_pixel reads the window's
// displayed picture, so a test can tell a change shown only on screen from one written to the
// layer.
struct Program : test::RunningProgram {
    explicit Program(int width = 40, int height = 30) : RunningProgram(width, height) {}
    CToolDlg1& tools() { return *app.tool_panel(); }
    Rgba layer_pixel(int x, int y) {
        const std::uint8_t* p = window().layer()->pixels.at(x, y);
        return {p[0], p[1], p[2], p[3]};
    }
    Rgb picture_pixel(int x, int y) { return window().document().dib.get_pixel(x, y); }
};

}  // namespace

class EffectPanelsTest : public QObject {
    Q_OBJECT

private slots:
    // ---- filter panel ----

    void presets_load_the_filter_and_show_the_result() {
        AppState state;
        state.brush.texture_strength = 128;
        // Every sample byte is 40, so the face shows grey 40 before any filter is applied.
        state.data.filter_sample_rgb.fill(40);
        CFilterDlg1 panel(state);
        QCOMPARE(panel.objectName(), QString("dialog148"));
        QVERIFY(!state.filter.test_on);
        QCOMPARE(face_pixel(*panel.face(), 30, 30), QColor(40, 40, 40));  // the source
        test::click(panel, first_filter_preset_id + 5);                   // "反転"
        // The preset weights only the centre cell, at -1, over a base of 255. For the grey 40
        // source that gives 255 - 40 = 215, which the face shows further down.
        QCOMPARE(state.filter.weights, (std::array<int, 9>{0, 0, 0, 0, -1, 0, 0, 0, 0}));
        QCOMPARE(state.filter.base, (std::array<int, 4>{255, 255, 255, 255}));
        QVERIFY(state.filter.test_on);
        QVERIFY(child<QCheckBox>(panel, dialog148::test_on)->isChecked());
        QCOMPARE(face_pixel(*panel.face(), 30, 30), QColor(215, 215, 215));
        // A second click turns TEST off, and the face goes back to the unfiltered source.
        test::click(panel, dialog148::test_on);  // "TEST" off: the source again
        QCOMPARE(face_pixel(*panel.face(), 30, 30), QColor(40, 40, 40));
    }

    void weight_cells_step_within_their_range() {
        AppState state;
        CFilterDlg1 panel(state);
        QWidget& face = *panel.face();
        // Starting at 8, the first left click steps the cell to 9 and the second leaves it at 9,
        // so 9 is the top of the cell's range.
        state.filter.weights[0] = 8;
        QTest::mouseClick(&face, Qt::LeftButton, {}, QPoint(70, 10));
        QCOMPARE(state.filter.weights[0], 9);
        QTest::mouseClick(&face, Qt::LeftButton, {}, QPoint(70, 10));
        QCOMPARE(state.filter.weights[0], 9);
        // The right button steps a cell down, here the bottom-right cell, which lands on -1.
        QTest::mouseClick(&face, Qt::RightButton, {}, QPoint(130, 50));  // bottom-right
        QCOMPARE(state.filter.weights[8], -1);
        // One click on this bar sets both texture_strength and paper_density, to 20 each.
        QTest::mouseClick(&face, Qt::LeftButton, {}, QPoint(190, 73));  // the purple bar
        QCOMPARE(state.brush.texture_strength, 20);
        QCOMPARE(state.brush.paper_density, 20);
    }

    void execute_filters_the_layer_and_tes_only_the_picture() {
        Program p;
        p.app.state().brush.texture_strength = p.app.state().brush.paper_density = 128;
        p.tools().findChild<QPushButton*>(QString::number(dialog131::filter_button))->click();
        CFilterDlg1* panel = p.app.filter_panel();
        QVERIFY(panel && panel->isVisible());
        test::click(*panel, first_filter_preset_id + 5);  // "反転": the white picture turns black
        // Arms the reply to the dialog that "TES" brings up, pressing its button named "1". It has
        // to be armed before the click, because the dialog blocks until it is answered.
        test::when_modal([](QDialog& d) { test::click(d, "1"); });
        test::click(*panel, dialog148::test_button);  // "TES"
        // Only the part in view is tested; the window is scrolled to the picture's lower right.
        const Rect shown = visible_picture_rect(p.window().view());
        QVERIFY(!rect_empty(shown));
        QCOMPARE(p.picture_pixel(shown.x0, shown.y0), (Rgb{0, 0, 0}));
        // TES changes only the displayed picture: the layer pixel under it is still white with
        // alpha 0.
        QCOMPARE(p.layer_pixel(shown.x0, shown.y0), (Rgba{255, 255, 255, 0}));
        // A pixel just left of the visible area stays white, which shows the test run is limited
        // to what is in view.
        if (shown.x0 > 0) QCOMPARE(p.picture_pixel(shown.x0 - 1, shown.y0), (Rgb{255, 255, 255}));
        test::click(*panel, dialog148::run_button);  // "実行"
        // Run writes the inversion into the layer itself: white 255 becomes 0, and alpha stays 0.
        QCOMPARE(p.layer_pixel(0, 0), (Rgba{0, 0, 0, 0}));
        QCOMPARE(p.picture_pixel(39, 29), (Rgb{0, 0, 0}));
    }

    void choosing_the_relief_brush_opens_the_filter_panel() {
        Program p;
        p.tools().show_brush_panel();
        CBrushDlg1* brush = p.tools().brush_panel();
        QVERIFY(brush);
        QVERIFY(!p.app.filter_panel());
        // Clicks the centre of the relief row in the brush list, as a user would choose that
        // brush.
        QTest::mouseClick(brush->list(), Qt::LeftButton, {},
                          brush->list()->row_rect(to_int(BrushKind::relief)).center());
        QCOMPARE(p.app.state().brush.kind, BrushKind::relief);
        QVERIFY(p.app.filter_panel() && p.app.filter_panel()->isVisible());
        // The main panel's filter button follows the panel: it is checked while the panel is open
        // and unchecked once the panel is closed.
        QVERIFY(child(p.tools(), dialog131::filter_button)->isChecked());
        // Closed and chosen again: it opens again.
        p.app.filter_panel()->close();
        QVERIFY(!child(p.tools(), dialog131::filter_button)->isChecked());
        QTest::mouseClick(brush->list(), Qt::LeftButton, {}, brush->list()->row_rect(8).center());
        QVERIFY(p.app.filter_panel()->isVisible());
    }

    void option_boxes_show_their_whole_labels() {
        AppState state;
        CFilterDlg1 panel(state);
        panel.show();
        const QList<QCheckBox*> boxes = panel.findChildren<QCheckBox*>();
        // The panel has eight check boxes. Each must be at least as wide as its size hint, lie
        // inside the panel, and overlap none of the others. The nested loop checks every pair of
        // boxes in both orders.
        QCOMPARE(boxes.size(), 8);
        for (QCheckBox* box : boxes) {
            QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(box->text()));
            QVERIFY2(panel.rect().contains(box->geometry()), qPrintable(box->text()));
            for (QCheckBox* other : boxes)
                if (other != box)
                    QVERIFY2(!box->geometry().intersects(other->geometry()),
                             qPrintable(box->text() + " / " + other->text()));
        }
    }

    // ---- mask panel ----

    void mask_switches_stay_in_step_on_every_panel() {
        Program p;
        p.tools().findChild<QPushButton*>(QString::number(dialog131::mask_button))->click();
        CMaskDlg1* mask = p.app.mask_panel();
        QVERIFY(mask && mask->isVisible());
        QCOMPARE(mask->objectName(), QString("dialog159"));
        // While the mask is off, a click on invert leaves mask_invert at 0 and shows the box as
        // partially checked (grey).
        test::click(*mask, dialog159::mask_invert);  // "反転" while the mask is off stays grey
        QCOMPARE(p.app.state().masks.mask_invert, 0);
        QCOMPARE(child<QCheckBox>(*mask, dialog159::mask_invert)->checkState(), Qt::PartiallyChecked);
        test::click(*mask, dialog159::mask_on);
        QCOMPARE(p.app.state().masks.mask_on, 1);
        QVERIFY(child<QCheckBox>(p.tools(), dialog131::mask_on)->isChecked());
        // Once the mask is on, the main panel shows invert as a plain unchecked box, no longer
        // grey.
        QCOMPARE(child<QCheckBox>(p.tools(), dialog131::mask_invert)->checkState(), Qt::Unchecked);
        test::click(*mask, dialog159::mask_draw);  // "描画"
        QCOMPARE(p.app.state().masks.mask_draw, 1);
        QCOMPARE(child<QCheckBox>(p.tools(), dialog131::mask_draw)->checkState(), Qt::Checked);
        // Turning the mask off from the main panel greys the mask panel's draw box and unchecks
        // its mask_on, so both panels stay in step.
        test::click(p.tools(), dialog131::mask_on);  // off on the main panel: grey on the mask panel
        QCOMPARE(child<QCheckBox>(*mask, dialog159::mask_draw)->checkState(), Qt::PartiallyChecked);
        QCOMPARE(child<QCheckBox>(*mask, dialog159::mask_on)->checkState(), Qt::Unchecked);
    }

    void darken_moves_the_display_mode_and_back() {
        AppState state;
        CMaskDlg1 panel(state);
        // Darken followed by red gives darkened_red. Clicking darken again drops back to plain red
        // and keeps the red radio checked.
        test::click(panel, dialog159::darken);     // "画面を暗くして、"
        test::click(panel, dialog159::red_radio);  // "赤"
        QCOMPARE(state.masks.mask_display, to_int(MaskDisplay::darkened_red));
        test::click(panel, dialog159::darken);
        QCOMPARE(state.masks.mask_display, to_int(MaskDisplay::red));
        QVERIFY(child<QRadioButton>(panel, dialog159::red_radio)->isChecked());
    }

    void colour_radio_is_blank_only_when_opening_in_a_darkened_mode() {
        AppState state;
        CMaskDlg1 panel(state);
        panel.show();
        test::click(panel, dialog159::darken);
        test::click(panel, dialog159::green_radio);  // "緑", darkened
        test::click(panel, dialog159::mask_on);      // MASK ON: the panel shows the switches again
        QCOMPARE(state.masks.mask_display, to_int(MaskDisplay::darkened_green));
        QVERIFY(child<QRadioButton>(panel, dialog159::green_radio)->isChecked());
        panel.hide();
        // The panel reopens with darken off while the stored mode is still darkened_green, so none
        // of the four colour radios matches and all stay unchecked.
        panel.show();  // opens with darken off and the mode still darkened: no colour matches
        QVERIFY(!child<QCheckBox>(panel, dialog159::darken)->isChecked());
        for (int radio : {dialog159::transparent_radio, dialog159::red_radio, dialog159::green_radio,
                          dialog159::blue_radio})
            QVERIFY2(!child<QRadioButton>(panel, radio)->isChecked(), qPrintable(QString::number(radio)));
    }

    void masked_stroke_leaves_the_masked_area_and_shows_the_tint() {
        Program p;
        CLayer2& layer = *p.window().layer();
        // Sets alpha to 255 in columns 20 to 39, which marks the right half as masked once mask_on
        // is set.
        for (int y = 0; y < 30; ++y)
            for (int x = 20; x < 40; ++x) layer.pixels.at(x, y)[3] = 255;  // right half masked
        AppState& s = p.app.state();
        s.masks.mask_on = 1;
        s.masks.mask_display = to_int(MaskDisplay::red);
        // Because of the comma operator this sets red and green to 0 and then blue to 0, giving a
        // black brush.
        s.brush.red = s.brush.green = 0, s.brush.blue = 0;
        s.brush.density = 255;
        s.brush.size = 5;
        // Rebuilds the displayed picture, so the masked white area is shown with the red tint
        // (255, 0, 0).
        p.window().refresh(true);
        QCOMPARE(p.window().document().dib.get_pixel(30, 15), (Rgb{255, 0, 0}));  // white masked: red
        QWidget* viewport = p.window().viewport();
        const Point start = client_from_picture(p.window().view(), 4, 15);
        const QPoint from(start.x, start.y);
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        // Moves in 2-pixel client steps, 32 client pixels to the right of picture x 4, with the
        // button held the whole way.
        for (int dx = 0; dx <= 32; dx += 2) QTest::mouseMove(viewport, from + QPoint(dx, 0));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(32, 0));
        // Something was painted left of the mask, nothing right of it.
        bool painted_left = false, painted_right = false;
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 30; ++y) {
                // A pixel counts as painted when its first byte is no longer 255. The painted flag
                // is ORed into the left or the right result according to the mask's edge at column
                // 20.
                const bool painted = layer.pixels.at(x, y)[0] != 255;
                (x < 20 ? painted_left : painted_right) |= painted;
            }
        QVERIFY(painted_left);
        QVERIFY(!painted_right);
    }

    // ---- light brushes ----

    void firefly_glow_grows_while_the_button_is_held() {
        // A 200 x 150 picture leaves room around the centre (100, 75) for a glow up to 120 pixels
        // across.
        Program p(200, 150);
        AppState& s = p.app.state();
        s.brush.kind = BrushKind::firefly;
        s.brush.list_index = to_int(BrushKind::firefly);
        s.brush.red = s.brush.green = s.brush.blue = 0;
        s.brush.density = 255;
        CLayer2& layer = *p.window().layer();
        // Every byte is cleared first, so any pixel with a nonzero first byte was lit by the
        // brush.
        std::fill(layer.pixels.bytes.begin(), layer.pixels.bytes.end(), 0);
        const Point centre = client_from_picture(p.window().view(), 100, 75);
        const auto lit = [&layer] {
            int n = 0;
            // Steps through the buffer four bytes at a time, one pixel each, and counts the pixels
            // whose first byte is nonzero.
            for (std::size_t i = 0; i < layer.pixels.bytes.size(); i += 4) n += layer.pixels.bytes[i] != 0;
            return n;
        };
        QTest::mousePress(p.window().viewport(), Qt::LeftButton, {}, QPoint(centre.x, centre.y));
        // Just after the press the glow still covers fewer than 80 x 80 = 6400 pixels.
        QVERIFY(lit() < 80 * 80);
        // The 3 ms timer grows the glow toward its full 120 pixels across while the button is held.
        QTRY_VERIFY_WITH_TIMEOUT(lit() > 80 * 80, 3000);
        // Waits 50 ms more before taking the count that must hold after release.
        QTest::qWait(50);
        const int held = lit();
        QTest::mouseRelease(p.window().viewport(), Qt::LeftButton, {}, QPoint(centre.x, centre.y));
        QTest::qWait(30);
        // After release the count stays the same: the glow stops growing once the button is up.
        QCOMPARE(lit(), held);  // nothing more once the button is up
    }

    // ---- random panel ----

    void random_panel_switches_follow_on_the_brush_panel() {
        Program p;
        p.app.state().brush.size = 12;
        p.tools().findChild<QPushButton*>(QString::number(dialog131::random_button))->click();
        CRamDlg1* random = p.app.random_panel();
        QVERIFY(random && random->isVisible());
        // The random panel's rough switch also sets the brush size from 12 to 5 and opens the
        // brush panel with its own rough box checked.
        test::click(*random, dialog193::rough_mode);  // "ざわざわ筆"
        QVERIFY(p.app.state().stroke_switches.rough_mode);
        QCOMPARE(p.app.state().brush.size, 5);
        CBrushDlg1* brush = p.tools().brush_panel();
        QVERIFY(brush && brush->isVisible());
        QVERIFY(child<QCheckBox>(*brush, dialog151::rough_mode)->isChecked());
        // The random switch works the other way too: clicked on the brush panel, it checks the
        // random panel's box.
        test::click(*brush, dialog151::random_mode);  // "乱" on the brush panel
        QVERIFY(child<QCheckBox>(*random, dialog193::random_mode)->isChecked());
        // The brush panel's "雑" is the switch alone: it leaves the size.
        p.app.state().brush.size = 12;
        // Two clicks turn rough off and back on. The size stays 12, and the random panel's box
        // still follows.
        test::click(*brush, dialog151::rough_mode);
        test::click(*brush, dialog151::rough_mode);
        QVERIFY(p.app.state().stroke_switches.rough_mode);
        QCOMPARE(p.app.state().brush.size, 12);
        QVERIFY(child<QCheckBox>(*random, dialog193::rough_mode)->isChecked());
    }

    void sliders_and_stamp_list_take_the_mouse() {
        AppState state;
        CRamDlg1 panel(state);
        // Slider 6 lies at panel y 75 + 5 + 60 .. + 8; x = 52 gives 4 * (52 - 20) = 128.
        QWidget& sliders = *panel.sliders();
        // Panel coordinates are turned into the sliders widget's coordinates by subtracting its
        // position; y = 75 + 65 + 4 = 144 falls inside slider 6's bar. The drag ends 10 pixels
        // right at x = 62, so p[5] = 4 * (62 - 20) = 168.
        const QPoint at = QPoint(52, 75 + 65 + 4) - sliders.pos();
        QTest::mousePress(&sliders, Qt::LeftButton, {}, at);
        QTest::mouseMove(&sliders, at + QPoint(10, 0));
        QTest::mouseRelease(&sliders, Qt::LeftButton, {}, at + QPoint(10, 0));
        QCOMPARE(state.random_params.p[5], 168);
        QWidget& stamps = *panel.stamps();
        // Row 3 of the stamp list starts at 16 + 30 * 3 = 106; 5 pixels below that, at y 111,
        // picks stamp 3.
        QTest::mouseClick(&stamps, Qt::LeftButton, {}, QPoint(130, 16 + 30 * 3 + 5) - stamps.pos());
        QCOMPARE(state.random_params.selected_stamp, 3);
        state.random_params.p.fill(9);
        test::click(panel, dialog193::reset_button);  // "初期設定"
        // All parameters were set to 9 first, so p[6] reading 64 shows that reset wrote its own
        // value.
        QCOMPARE(state.random_params.p[6], 64);
    }

    void presses_beside_the_drawn_bars_and_thumbnails_do_nothing() {
        AppState state;
        CRamDlg1 panel(state);
        const auto before = state.random_params.p;
        QWidget& sliders = *panel.sliders();
        // Between the bars of sliders 1 and 2 (panel y 88 .. 91), then a drag down over them all.
        const QPoint gap = QPoint(52, 89) - sliders.pos();
        QTest::mousePress(&sliders, Qt::LeftButton, {}, gap);
        // The drag goes down and to the right across every bar. Because the press started between
        // bars, none of the sliders may move.
        for (int dy = 0; dy < 70; dy += 5) QTest::mouseMove(&sliders, gap + QPoint(dy, dy));
        QTest::mouseRelease(&sliders, Qt::LeftButton, {}, gap + QPoint(70, 70));
        QCOMPARE(state.random_params.p, before);
        // A drag that starts on slider 2 moves slider 2 only, wherever it goes.
        const QPoint on_two = QPoint(52, 94) - sliders.pos();
        QTest::mousePress(&sliders, Qt::LeftButton, {}, on_two);
        QTest::mouseMove(&sliders, on_two + QPoint(-10, 30));
        QTest::mouseRelease(&sliders, Qt::LeftButton, {}, on_two + QPoint(-10, 30));
        QCOMPARE(state.random_params.p[1], 88);
        QCOMPARE(state.random_params.p[3], before[3]);
        QWidget& stamps = *panel.stamps();
        state.random_params.selected_stamp = 0;
        // Four presses beside the drawn thumbnails: selected_stamp must stay 0 after all of them.
        for (const QPoint at : {QPoint(124, 76), QPoint(140, 43), QPoint(158, 76), QPoint(140, 195)})
            QTest::mouseClick(&stamps, Qt::LeftButton, {}, at - stamps.pos());
        QCOMPARE(state.random_params.selected_stamp, 0);
    }
};

QTEST_MAIN(EffectPanelsTest)
#include "effect_panels_test.moc"
