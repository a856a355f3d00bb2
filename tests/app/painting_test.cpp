/*
 * Drives the running program through Qt events (mouse, tablet, wheel, keys, menu actions and
 * shortcuts) and checks the resulting layer bytes, view geometry and on-screen picture. Program
 * wraps a test::RunningProgram that has one image window, and adds helpers that map picture pixels
 * to viewport client points and copy the active layer's bytes. stroke sends a left press,
 * held-button moves and a release. engine_stroke replays the same picture points through
 * begin_stroke, extend_stroke and end_stroke on a freshly set-up window, so mouse painting can be
 * compared byte for byte. Answers to modal dialogs are registered with test::when_modal before
 * each action that opens one. init clears the profile and enters a temporary folder before every
 * test.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointingDevice>
#include <QScrollBar>
#include <QTabletEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "brush/main_control_panel.hpp"
#include "brush/stroke_context.hpp"
#include "brush/stroke_events.hpp"
#include "common/blend.hpp"
#include "image/image_size_dialog.hpp"
#include "image/image_window.hpp"
#include "image/view_geometry.hpp"
#include "layers/layer_panel.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/profile_file.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

// Starts the program with one window of the given size.
struct Program : test::RunningProgram {
    // The default 200 by 150 size matches the engine_stroke(200, 150, ...) calls and the 150-row
    // scan in the tablet test, so changing it breaks those checks.
    explicit Program(int width = 200, int height = 150) : RunningProgram(width, height) {}
    QWidget* viewport() { return window().viewport(); }
    // Goes through the window's current view, so the result depends on zoom, scroll and flip; call
    // it again after changing any of them.
    QPoint client_of(int x, int y) {
        const Point c = client_from_picture(window().view(), x, y);
        return {c.x, c.y};
    }
    // Returns the bytes by value, so a snapshot taken before a stroke keeps its contents for a
    // later comparison.
    std::vector<std::uint8_t> layer_bytes() { return window().layer()->pixels.bytes; }
};

// points must not be empty, because front() and back() are read. A single point sends only a press
// and a release, which is a click. Moves carry Qt::NoButton as the changed button and LeftButton
// as held, the form a drag move takes.
void stroke(QWidget* viewport, const std::vector<QPoint>& points) {
    QTest::mousePress(viewport, Qt::LeftButton, {}, points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        QMouseEvent move(QEvent::MouseMove, points[i], viewport->mapToGlobal(points[i]), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, points.back());
}

// The same stroke straight through the engine, on a fresh window of the same size.
std::vector<std::uint8_t> engine_stroke(int width, int height, const std::vector<Point>& image_points) {
    // Both density fields are 128 here, so the byte comparison with a mouse stroke holds only if
    // the program's brush paints with the same densities.
    AppState state;
    state.brush.density = state.brush.effective_density = 128;
    CBitmapDoc doc;
    CBitmapView view;
    view.document = &doc;
    set_up_image_window(state, {WindowSource::new_data, width, height}, view);
    // Layer 1 is the one set_up_image_window created; the first test shows that a new program's
    // window also uses layer_index 1.
    CLayer2* layer = state.layer_table.layer_at(1);
    StrokeState stroke_state;
    PenTablet tablet;
    StrokeContext ctx{state, view, layer, stroke_state, tablet};
    begin_stroke(ctx, {{0, 0}, image_points.front()});
    for (std::size_t i = 1; i < image_points.size(); ++i)
        extend_stroke(ctx, {{static_cast<int>(i), 0}, image_points[i]});
    end_stroke(ctx, {{0, 0}, image_points.back()});
    // The bytes are copied out before state, doc and view are destroyed at the end of this scope.
    return layer->pixels.bytes;
}

}  // namespace

class PaintingTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before every test slot. Removing the profile first keeps settings saved by
    // an earlier test from changing this one.
    void init() {
        QFile::remove(profile_path());
        // start_folder_ lives as long as the test object, so every test runs in the same empty
        // temporary folder.
        QDir::setCurrent(start_folder_.path());
    }

    void every_new_window_has_its_layer() {
        Program p;
        QVERIFY(p.window().layer());
        QCOMPARE(p.window().view().layer_index, 1);
        // Registered before the trigger so the new-image dialog is answered by clicking its button
        // named "1".
        test::when_modal([](QDialog& d) { test::click(d, "1"); });
        p.app.main_frame()->action(cmd::file_new)->trigger();
        // Each new window adds its own layer: two windows give two layers. p.window() now follows
        // the newly active window, whose layer_index is 2.
        QCOMPARE(p.app.state().layer_table.count(), 2);
        QCOMPARE(p.window().view().layer_index, 2);
    }

    void a_ninth_window_is_refused_and_closing_keeps_the_layer() {
        Program p(20, 20);
        // Eight more attempts on top of the first window; the ninth window is refused, so both
        // counts stop at 8.
        for (int i = 2; i <= 9; ++i) {
            test::when_modal([](QDialog& d) { test::click(d, "1"); });
            p.app.main_frame()->action(cmd::file_new)->trigger();
        }
        QCOMPARE(p.app.main_frame()->image_window_count(), 8);
        QCOMPARE(p.app.state().layer_table.count(), 8);
        const int id = p.window().view().window_id;
        p.app.main_frame()->mdi_area()->activeSubWindow()->close();
        // close() leaves the widget for deferred deletion; flushing DeferredDelete events makes
        // the window count drop before the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(p.app.main_frame()->image_window_count(), 7);
        LayerTable& table = p.app.state().layer_table;
        // The layer is found again by the closed window's window_id: it stays in the table but no
        // longer has a window.
        const CLayer2* kept = table.layer_at(table.find_layer(id));
        QVERIFY(kept);
        QVERIFY(!kept->has_window());
    }

    void mouse_stroke_changes_exactly_the_pixels_of_the_engine_stroke() {
        const std::vector<Point> points{{20, 30}, {40, 35}, {60, 50}, {90, 52}};
        for (const int zoom_steps : {0, 1, -1}) {  // 1:1, x2, 1/2
            Program p;
            for (int i = 0; i < std::abs(zoom_steps); ++i) p.window().zoom_at_centre(zoom_steps < 0);
            std::vector<QPoint> client;
            std::vector<Point> mapped;
            for (const Point& pt : points) client.push_back(p.client_of(pt.x, pt.y));
            // Every client point must map back onto the picture point it came from.
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Point back = picture_from_client(p.window().view(), client[i].x(), client[i].y());
                // Reduced views show every other pixel: the shown one is the nearest below.
                const int r = p.window().view().reduce_factor;
                // Worked example at 1/2: reduce_factor is 2, so {40, 35} maps back to {40, 34}
                // while the even coordinates come back unchanged. At 1:1 and x2 the factor is 1
                // and every point returns exactly.
                QCOMPARE(back, (Point{points[i].x / r * r, points[i].y / r * r}));
                mapped.push_back(back);
            }
            stroke(p.viewport(), client);
            // The engine gets the mapped points rather than the originals, so the coordinates
            // rounded away at 1/2 are dropped on both sides.
            QVERIFY(p.layer_bytes() == engine_stroke(200, 150, mapped));
            // A one-point engine stroke at {0, 0} must differ, which shows the match above is not
            // two untouched layers being equal.
            QVERIFY(p.layer_bytes() != engine_stroke(200, 150, {{0, 0}}));
        }
    }

    void stroke_lands_mirrored_when_the_layer_is_shown_mirrored() {
        Program p;
        p.window().layer()->display_flip = 1;
        // The flag set on the layer reaches the view only when take_focus_state copies it, which
        // the flip_mode check below confirms.
        p.window().take_focus_state();
        QCOMPARE(p.window().view().flip_mode, 1);
        const QPoint left_edge = p.client_of(0, 75);
        // Under the flip, client_of and picture_from_client still invert each other at the edge.
        QCOMPARE(picture_from_client(p.window().view(), left_edge.x(), left_edge.y()).x, 0);
        const QPoint shown_left = p.client_of(199, 75);  // the data's right edge shows at the left
        QTest::mouseClick(p.viewport(), Qt::LeftButton, {}, shown_left);
        const std::uint8_t* painted = p.window().layer()->pixels.at(199, 75);
        // The layer starts white, so any channel below 255 at (199, 75) shows the click painted
        // where the flipped view put it.
        QVERIFY(painted[0] != 255 || painted[1] != 255 || painted[2] != 255);
        QCOMPARE(int(p.window().layer()->pixels.at(0, 75)[0]), 255);
    }

    void tablet_stroke_with_rising_pressure_starts_small_and_faint() {
        Program p;
        QWidget* vp = p.viewport();
        const QPointingDevice* pen = QPointingDevice::primaryPointingDevice();
        const auto tablet = [&](QEvent::Type type, QPoint at, double pressure) {
            QTabletEvent e(type, pen, QPointF(at), QPointF(vp->mapToGlobal(at)), pressure, 0, 0, 0, 0, 0, {},
                           Qt::LeftButton, Qt::LeftButton);
            QApplication::sendEvent(vp, &e);
        };
        std::vector<QPoint> client;
        // Seventeen points, ten picture pixels apart along row 75, from x 20 to x 180.
        for (int i = 0; i <= 16; ++i) client.push_back(p.client_of(20 + i * 10, 75));
        // At every step the tablet event goes first and the mouse event at the same point follows.
        tablet(QEvent::TabletPress, client[0], 0.0);
        QTest::mousePress(vp, Qt::LeftButton, {}, client[0]);
        for (std::size_t i = 1; i < client.size(); ++i) {
            // Pressure i/8 rises from 0.125 at i = 1 to 1.0 at i = 8 and stays there. x = 35 lies
            // between i = 1 and i = 2 (pressure 0.125 to 0.25), while x = 150 is i = 13, at full
            // pressure, so that column should be taller and darker.
            tablet(QEvent::TabletMove, client[i], std::min(1.0, i / 8.0));
            QMouseEvent move(QEvent::MouseMove, client[i], vp->mapToGlobal(client[i]), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(vp, &move);
        }
        tablet(QEvent::TabletRelease, client.back(), 1.0);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, client.back());
        const auto painted_height = [&](int x) {
            int rows = 0;
            // Counts the rows in column x whose red channel is no longer white.
            for (int y = 0; y < 150; ++y) rows += p.window().layer()->pixels.at(x, y)[0] != 255;
            return rows;
        };
        const auto darkness = [&](int x) { return 255 - p.window().layer()->pixels.at(x, 75)[0]; };
        QVERIFY(painted_height(35) < painted_height(150));
        QVERIFY(darkness(35) < darkness(150));
        // Without this, two empty columns would not pass the comparisons above, but the test would
        // still say nothing about painting; this makes sure the full-pressure end painted.
        QVERIFY(painted_height(150) > 0);
    }

    void magnify_and_scroll_by_mouse() {
        Program p(3000, 2000);  // larger than the window even at 1/2, so that it scrolls
        CBitmapView& v = p.window().view();
        p.app.state().click_mode = ClickMode::MAGNIFY;
        // One left click in MAGNIFY mode steps to factor 2, and the window title then contains the
        // factor text checked below.
        QTest::mouseClick(p.viewport(), Qt::LeftButton, {}, p.client_of(50, 40));
        QCOMPARE(v.magnify_factor, 2);
        QVERIFY(p.window().windowTitle().contains(QString::fromUtf8("拡大 2")));
        QTest::mouseClick(p.viewport(), Qt::RightButton, {}, p.client_of(50, 40));
        // Two right clicks step back from 2 to 1 and then on into reduction, giving reduce_factor
        // 2.
        QTest::mouseClick(p.viewport(), Qt::RightButton, {}, p.client_of(50, 40));
        QCOMPARE(v.magnify_factor, 1);
        QCOMPARE(v.reduce_factor, 2);

        p.app.state().click_mode = ClickMode::SCROLL;
        const int before = v.scroll_x;
        const QPoint from = p.client_of(60, 40);
        QTest::mousePress(p.viewport(), Qt::LeftButton, {}, from);
        // Only the local position moves 15 pixels left; the global position is left at the press
        // point.
        QMouseEvent move(QEvent::MouseMove, from + QPoint(-15, 0), p.viewport()->mapToGlobal(from),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(p.viewport(), &move);
        QTest::mouseRelease(p.viewport(), Qt::LeftButton, {}, from + QPoint(-15, 0));
        // The expected rise is the 15-pixel client drag, not 30 picture pixels at 1/2, so scroll_x
        // counts in displayed pixels here.
        QCOMPARE(v.scroll_x, before + 15);
    }

    void ctrl_z_asks_and_restores_the_fixed_picture() {
        Program p;
        // Snapshot of the fixed picture taken before any painting.
        const auto fixed = p.layer_bytes();
        stroke(p.viewport(), {p.client_of(10, 10), p.client_of(100, 100)});
        QVERIFY(p.layer_bytes() != fixed);
        bool asked = false;
        test::when_modal([&asked](QDialog& d) {
            // Records whether the dialog that came up is the one with this object name.
            asked = d.objectName() == "dialog195";
            test::click(d, "2");  // cancel keeps the stroke
        });
        test::press_shortcut(*p.app.main_frame(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(asked);
        QVERIFY(p.layer_bytes() != fixed);
        test::when_modal([](QDialog& d) { test::click(d, "1"); });
        test::press_shortcut(*p.app.main_frame(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(p.layer_bytes() == fixed);
        // (55, 55) lies on the stroke's diagonal from (10, 10) to (100, 100), so the view's
        // picture must show white again as well as the layer bytes.
        QCOMPARE(p.window().view().picture().get_pixel(55, 55), (Rgb{255, 255, 255}));
    }

    // While compositing, the composite window shows the undone picture and the thumbnails redraw.
    void undo_and_change_on_the_composite_window_show_at_once() {
        Program p;
        // Compositing is turned on through the layer panel, and composite_on must then read 1.
        p.app.layer_panel()->operate_composite_switch();
        QCOMPARE(p.app.state().layer_table.composite_on, 1);
        stroke(p.viewport(), {p.client_of(10, 10), p.client_of(100, 100)});
        const Rgb white{255, 255, 255};
        // The composite timer after the stroke; a loaded machine may take longer than its interval.
        QTRY_VERIFY_WITH_TIMEOUT(p.window().view().picture().get_pixel(55, 55) != white, 10000);

        // CHANGE swaps the stroke out and back in, on screen too.
        const auto change = [&p] {
            test::when_modal([](QDialog& d) { test::click(d, "1"); });
            // Each trigger opens a dialog that is answered with its button "1".
            p.app.main_frame()->action(32773)->trigger();
        };
        change();
        QCOMPARE(p.window().view().picture().get_pixel(55, 55), white);
        change();
        QVERIFY(p.window().view().picture().get_pixel(55, 55) != white);

        QWidget* thumbnails = p.app.layer_panel()->findChild<QWidget*>("1011");
        // Counts only paints after this point, so a nonzero count below comes from the undo.
        test::PaintCounter painted(*thumbnails);
        test::when_modal([](QDialog& d) { test::click(d, "1"); });
        test::press_shortcut(*p.app.main_frame(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(p.window().view().picture().get_pixel(55, 55), white);
        // QTRY_VERIFY runs the event loop until the repaint arrives or its default timeout
        // expires.
        QTRY_VERIFY(painted.count > 0);
    }

    void fix_then_undo_round_trips_and_change_swaps() {
        Program p;
        stroke(p.viewport(), {p.client_of(10, 10), p.client_of(50, 10)});
        const auto first = p.layer_bytes();
        test::when_modal([](QDialog& d) { test::click(d, "1"); });
        // The dialog raised by the shortcut is answered "1" before the second stroke starts.
        test::press_shortcut(*p.app.main_frame(), Qt::Key_F, Qt::ControlModifier);  // FIX
        stroke(p.viewport(), {p.client_of(10, 60), p.client_of(50, 60)});
        const auto second = p.layer_bytes();
        test::when_modal([](QDialog& d) { test::click(d, "1"); });
        p.app.main_frame()->action(cmd::change)->trigger();  // CHANGE
        // After FIX and a second stroke, CHANGE brings back the state captured at FIX, and a
        // second CHANGE brings back the second stroke.
        QVERIFY(p.layer_bytes() == first);
        test::when_modal([](QDialog& d) { test::click(d, "1"); });
        p.app.main_frame()->action(cmd::change)->trigger();
        QVERIFY(p.layer_bytes() == second);
    }

    void composite_window_shows_the_composite_and_strokes_go_to_the_select_layer() {
        Program p(120, 90);
        ImageWindow& base = p.window();
        test::when_modal([](QDialog& d) {
            // The new-image dialog is set to its black choice before it is confirmed.
            test::click(d, dialog152::black);
            test::click(d, "1");
        });
        p.app.main_frame()->action(cmd::file_new)->trigger();
        ImageWindow& upper = p.window();
        QVERIFY(&upper != &base);
        LayerTable& table = p.app.state().layer_table;
        // The upper layer is opaque black where its alpha is 255.
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 60; ++x) upper.layer()->pixels.at(x, y)[3] = 255;
        // Strokes are routed to the layer whose window_id matches select_id, here the upper
        // window's.
        table.select_id = upper.view().window_id;
        p.app.set_compositing(true);
        QCOMPARE(base.view().picture().get_pixel(10, 10), (Rgb{0, 0, 0}));
        // (10, 10) is in the opaque black half; (100, 10) is in the right half, where the white
        // base shows through.
        QCOMPARE(base.view().picture().get_pixel(100, 10), (Rgb{255, 255, 255}));

        const auto base_before = base.layer()->pixels.bytes;
        // The base window is made active again so the stroke is sent through its viewport.
        p.app.main_frame()->mdi_area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(base.parentWidget()));
        const Point a = client_from_picture(base.view(), 80, 40),
                    b = client_from_picture(base.view(), 110, 40);
        stroke(base.viewport(), {{a.x, a.y}, {b.x, b.y}});
        // The base layer is left untouched even though the stroke was drawn in its window.
        QVERIFY(base.layer()->pixels.bytes == base_before);
        const std::uint8_t* into_select = upper.layer()->pixels.at(95, 40);
        QVERIFY(into_select[0] != 0 || into_select[2] != 0);  // painted with the current colour
        // The base is white and unmasked: the select layer's colour over it by its alpha, once the
        // composite timer has run.
        const int alpha = into_select[3];
        QVERIFY(alpha > 0);
        // Each channel is blended from the white base toward the painted channel by the painted
        // alpha, using the same blend_toward the compositor is compared against.
        const Rgb expected{blend_toward(255, into_select[0], alpha), blend_toward(255, into_select[1], alpha),
                           blend_toward(255, into_select[2], alpha)};
        QTRY_COMPARE_WITH_TIMEOUT(base.view().picture().get_pixel(95, 40), expected, 10000);
    }

    void space_bar_does_nothing_in_magnify_mode() {
        Program p;
        QWidget* vp = p.viewport();
        const QPoint at = p.client_of(100, 75);
        // The pointer is placed over the picture first, because the space bar acts at the pointer
        // position.
        QTest::mouseMove(vp, at);
        test::click(*p.app.tool_panel(), dialog131::magnify_mode);  // "M"
        QCOMPARE(p.app.state().click_mode, ClickMode::MAGNIFY);
        p.window().setFocus();
        // One press, then a held key: a release and a press within 10 ms.
        QTest::keyClick(&p.window(), Qt::Key_Space);
        QTest::keyPress(&p.window(), Qt::Key_Space);
        QTest::keyRelease(&p.window(), Qt::Key_Space);
        QTest::keyPress(&p.window(), Qt::Key_Space);
        QTest::keyRelease(&p.window(), Qt::Key_Space);
        QCOMPARE(p.window().view().reduce_factor, 1);
        QCOMPARE(p.window().view().magnify_factor, 1);
        // None of the three presses in MAGNIFY mode changed the zoom or the brush kind.
        QCOMPARE(p.app.state().brush.kind, BrushKind::normal);
        // In BRUSH mode the same key is a right click: the eyedropper picks the colour under it.
        test::click(*p.app.tool_panel(), dialog131::brush_mode);
        p.window().setFocus();
        p.app.state().brush.red = 7;
        QTest::qWait(20);  // past the 10 ms in which a press is read as the held key repeating
        QTest::keyClick(&p.window(), Qt::Key_Space);
        // The pointer is still at (100, 75), which was never painted, so the pick returns the
        // white background and red becomes 255.
        QCOMPARE(p.app.state().brush.red, 255);
    }

    void wheel_scrolls_and_ctrl_wheel_zooms_at_the_pointer() {
        // The picture is larger than the viewport, so a plain wheel turn can scroll it.
        Program p(1200, 900);
        QWidget* vp = p.viewport();
        const auto turn = [vp](QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
            QWheelEvent wheel(at, vp->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(vp, &wheel);
        };
        // An off-centre point, so zooming at the pointer can be told apart from zooming at the
        // centre.
        const QPoint at(vp->width() / 3, vp->height() / 3);
        const int y0 = p.window().view().scroll_y;
        turn(at, -120, Qt::NoModifier);  // towards the user: the view moves down the picture
        QVERIFY2(p.window().view().scroll_y > y0 + 10,
                 qPrintable(QString::number(p.window().view().scroll_y)));
        const Point under = picture_from_client(p.window().view(), at.x(), at.y());
        turn(at, 120, Qt::ControlModifier);
        QCOMPARE(p.window().view().magnify_factor, 2);
        // The picture pixel under the pointer is unchanged by the zoom step.
        QCOMPARE(picture_from_client(p.window().view(), at.x(), at.y()), under);
        turn(at, 120, Qt::ControlModifier);
        QCOMPARE(p.window().view().magnify_factor, 3);
        // One notch is 120 units. Two half notches add up to a single step, so the factor changes
        // only on the second one.
        turn(at, -60, Qt::ControlModifier);  // half a notch: no step yet
        QCOMPARE(p.window().view().magnify_factor, 3);
        turn(at, -60, Qt::ControlModifier);
        QCOMPARE(p.window().view().magnify_factor, 2);
        // Three notches down from factor 2: the first reaches 1, the second reduce 2, and the
        // third reduce 3.
        for (int i = 0; i < 3; ++i) turn(at, -120, Qt::ControlModifier);
        QCOMPARE(p.window().view().magnify_factor, 1);
        QCOMPARE(p.window().view().reduce_factor, 3);
        QVERIFY(p.window().windowTitle().contains(QStringLiteral("縮小 3")));
    }

    void simple_line_clicks_show_their_preview() {
        Program p;
        test::click(*p.app.tool_panel(), dialog131::simple_line);  // simple line mode
        QVERIFY(p.app.state().stroke_switches.line_mode_on());
        const std::vector<std::uint8_t> before = p.layer_bytes();
        QWidget* vp = p.viewport();
        p.window().activateWindow();
        p.window().setFocus();
        // Grabs what the viewport actually draws, so previews that never touch the layer bytes can
        // be checked.
        const auto shown = [vp](QPoint at) { return vp->grab().toImage().pixelColor(at); };
        const auto move = [vp](QPoint at) {
            QMouseEvent event(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
            QApplication::sendEvent(vp, &event);
        };
        const QPoint a = p.client_of(20, 20), b = p.client_of(120, 20), c = p.client_of(120, 100);
        const QPoint ab = (a + b) / 2, bc = (b + c) / 2;
        // Nothing is drawn at the midpoint before the first click.
        QCOMPARE(shown(ab), QColor(Qt::white));
        move(a);
        QTest::mouseClick(vp, Qt::LeftButton, {}, a);
        move(b);  // the rubber band from L0 to the pointer
        QCOMPARE(shown(ab), QColor(Qt::black));
        QTest::mouseClick(vp, Qt::LeftButton, {}, b);
        move(c);
        QCOMPARE(shown(ab), QColor(Qt::black));
        // After the second click both segments show: L0 to L1 is kept and L1 follows the pointer
        // to c.
        QCOMPARE(shown(bc), QColor(Qt::black));
        // Curve mode adds the dotted spline, which leaves the two lines.
        p.app.state().brush.stroke_mode = STROKE_CURVE;
        // Moving off and back makes the viewport redraw with the new stroke_mode.
        move(c + QPoint(0, 1));
        move(c);
        const QImage with_curve = vp->grab().toImage();
        int dots = 0;
        for (int y = a.y() - 40; y < a.y(); ++y)  // above the first line, where only the curve goes
            for (int x = a.x(); x < b.x(); ++x) dots += with_curve.pixelColor(x, y) == QColor(Qt::black);
        QVERIFY2(dots > 0, "no spline above L0-L1");
        // A right click takes the last point back: the second line goes, the first follows the pointer.
        p.app.state().brush.stroke_mode = 0;
        QTest::mouseClick(vp, Qt::RightButton, {}, c);
        QCOMPARE(shown(bc), QColor(Qt::white));
        QCOMPARE(p.app.state().stroke_switches.line_points.count, 1);
        QVERIFY(p.layer_bytes() == before);  // the clicks painted nothing
    }

private:
    // Created together with the test object and removed when it is destroyed; init switches into
    // it before each test.
    QTemporaryDir start_folder_;
};

QTEST_MAIN(PaintingTest)
#include "painting_test.moc"
