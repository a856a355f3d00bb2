// The paint fill and the lasso driven as a user drives them: the PAINT radio and the paint panel,
// a click in the image window, the fill menu command, and a lasso drawn with the left button.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "brush/main_control_panel.hpp"
#include "image/image_window.hpp"
#include "image/view_geometry.hpp"
#include "operations/paint_panel.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/profile_file.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

// Maps a picture pixel to viewport client coordinates through the window's view, so a simulated
// click or drag lands on that pixel whatever the view's zoom or scroll.
QPoint client_of(ImageWindow& w, int x, int y) {
    const Point c = client_from_picture(w.view(), x, y);
    return {c.x, c.y};
}

// Sends a move whose changed button is NoButton but whose held buttons include the left one, so
// the viewport sees the middle of a left-button drag between a press and a release.
void move_to(QWidget* viewport, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
}

// A black wall down column `wall` of an otherwise white layer.
void put_wall(RgbaBuffer& pixels, int wall) {
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            std::uint8_t* p = pixels.at(x, y);
            // Only column `wall` turns black; with wall 20 on a 40-wide layer, columns 0..19 and
            // 21..39 stay white.
            p[0] = p[1] = p[2] = x == wall ? 0 : 255;
            p[3] = 255;
        }
}

// Compares red, green and blue only; alpha is not checked.
bool is_colour(const RgbaBuffer& pixels, int x, int y, int r, int g, int b) {
    const std::uint8_t* p = pixels.at(x, y);
    return p[0] == r && p[1] == g && p[2] == b;
}

void set_colour(AppState& state, int r, int g, int b) {
    state.brush.red = r, state.brush.green = g, state.brush.blue = b;
}

}  // namespace

class FillTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test: deleting the profile keeps settings from one test out of the next,
    // and the current folder becomes a temporary folder that lives as long as the test object.
    void init() {
        QFile::remove(profile_path());
        QDir::setCurrent(start_folder_.path());
    }

    void a_click_in_paint_mode_fills_the_area_bounded_by_the_wall() {
        test::RunningProgram p(40, 30);
        put_wall(p.window().layer()->pixels, 20);
        set_colour(p.app.state(), 200, 10, 30);
        test::click(*p.app.tool_panel(), dialog131::paint_mode);
        QCOMPARE(p.app.state().click_mode, ClickMode::PAINT);
        CPaintDlg1* panel = p.app.paint_panel();
        QVERIFY(panel && panel->isVisible());
        test::click(*panel, dialog180::fill_connected);
        QCOMPARE(p.app.state().paint.fill_mode, FillMode::connected);

        // Pixel 5,5 lies left of the wall, so a connected fill covers columns 0..19 only; the
        // black column 20 and the white columns 21..39 keep their colours, which is why `filled`
        // is x < 20.
        QTest::mouseClick(p.window().viewport(), Qt::LeftButton, {}, client_of(p.window(), 5, 5));
        const RgbaBuffer& after = p.window().layer()->pixels;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x) {
                const bool filled = x < 20;
                QVERIFY2(is_colour(after, x, y, 200, 10, 30) == filled,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        // The window shows it.
        QCOMPARE(p.window().view().picture().get_pixel(3, 3), (Rgb{200, 10, 30}));
        // Column 30 lies beyond the wall, so the view still shows it white.
        QCOMPARE(p.window().view().picture().get_pixel(30, 3), (Rgb{255, 255, 255}));
    }

    void threshold_edits_show_their_value_clamped() {
        test::RunningProgram p(20, 20);
        test::click(*p.app.tool_panel(), dialog131::paint_mode);
        CPaintDlg1& panel = *p.app.paint_panel();
        // The cases are typed in order into the same box: 300 is shown as 255, -5 as 0, and the
        // last value, 17, is what the state is expected to hold afterwards.
        const std::pair<const char*, const char*> cases[] = {{"300", "255"}, {"-5", "0"}, {"17", "17"}};
        for (const auto& [typed, shown] : cases) {
            test::type_into(panel, dialog180::threshold_green, QString::fromUtf8(typed));
            QCOMPARE(test::child<QLineEdit>(panel, dialog180::threshold_green)->text(),
                     QString::fromUtf8(shown));
        }
        QCOMPARE(p.app.state().paint.threshold_g, 17);
        // The select-to-active choice greys out the two boxes that only a normal fill uses.
        test::click(panel, dialog180::composite_select_to_active);
        QVERIFY(!test::child(panel, dialog180::from_select)->isEnabled());
        QCOMPARE(p.app.state().paint.slow_display, TriState::indeterminate);
    }

    // Unlike the connected click, this command ignores the wall: every pixel, the black column
    // included, takes the drawing colour.
    void the_fill_command_fills_the_whole_layer() {
        test::RunningProgram p(16, 12);
        put_wall(p.window().layer()->pixels, 8);
        set_colour(p.app.state(), 1, 2, 3);
        p.app.main_frame()->action(cmd::paint_fill)->trigger();
        const RgbaBuffer& after = p.window().layer()->pixels;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x) QVERIFY(is_colour(after, x, y, 1, 2, 3));
    }

    void a_lasso_paint_colours_the_enclosed_square() {
        test::RunningProgram p(40, 30);
        // The wall sits in the last column, so the check below covers x < 39, and the lasso square
        // lies wholly in white.
        put_wall(p.window().layer()->pixels, 39);
        set_colour(p.app.state(), 0, 90, 180);
        QAction* lasso = p.app.main_frame()->action(cmd::lasso_paint);
        QVERIFY(lasso->isEnabled());
        lasso->trigger();
        // The status bar says what the lasso waits for, and goes back to idle when it is done.
        const auto* message = p.app.main_frame()->findChild<QLabel*>("pane_message");
        QVERIFY(message->text().startsWith(QStringLiteral("なげなわペイント")));
        QWidget* viewport = p.window().viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, client_of(p.window(), 10, 5));
        // Pressed at 10,5, then moved through the other three corners and released at 10,20, the
        // path closes a square whose edges are counted as inside: x 10..30, y 5..20.
        for (const auto& [x, y] : {std::pair{30, 5}, {30, 20}, {10, 20}})
            move_to(viewport, client_of(p.window(), x, y));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, client_of(p.window(), 10, 20));
        const RgbaBuffer& after = p.window().layer()->pixels;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < 39; ++x) {
                const bool inside = x >= 10 && x <= 30 && y >= 5 && y <= 20;
                QVERIFY2(is_colour(after, x, y, 0, 90, 180) == inside,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        // Releasing the button ends the lasso.
        QVERIFY(!p.app.state().lasso.active);
        QCOMPARE(message->text(), QStringLiteral("レディ"));
        // The alpha stays; the next drag is a brush stroke again.
        QCOMPARE(after.at(15, 15)[3], 255);
    }

    // The lasso takes the region from 0,0 to 5,9, which holds part of the wall in column 2. It is
    // then dragged from 3,3 to 23,3, a shift of 20, so the copied wall lands in column 22.
    // Zoom-in, an unrelated command, puts it down. The original stays, and row 20 lies below the
    // copied region.
    void a_lasso_copy_is_dragged_and_put_down_by_the_next_command() {
        test::RunningProgram p(40, 30);
        put_wall(p.window().layer()->pixels, 2);
        p.app.main_frame()->action(cmd::lasso_copy)->trigger();
        QWidget* viewport = p.window().viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, client_of(p.window(), 0, 0));
        for (const auto& [x, y] : {std::pair{5, 0}, {5, 9}, {0, 9}})
            move_to(viewport, client_of(p.window(), x, y));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, client_of(p.window(), 0, 9));
        // Dragged 20 to the right, then put down by another command.
        QTest::mousePress(viewport, Qt::LeftButton, {}, client_of(p.window(), 3, 3));
        move_to(viewport, client_of(p.window(), 23, 3));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, client_of(p.window(), 23, 3));
        p.app.main_frame()->action(cmd::zoom_in)->trigger();
        QVERIFY(!p.app.state().lasso.active);
        const RgbaBuffer& after = p.window().layer()->pixels;
        QVERIFY(is_colour(after, 22, 5, 0, 0, 0));         // the wall, copied
        QVERIFY(is_colour(after, 2, 5, 0, 0, 0));          // still where it was
        QVERIFY(is_colour(after, 22, 20, 255, 255, 255));  // below the region
    }

    // Paint mode turns off both lasso commands; going back to brush mode turns lasso copy on
    // again.
    void lasso_commands_are_offered_only_in_brush_mode() {
        test::RunningProgram p(20, 20);
        test::click(*p.app.tool_panel(), dialog131::paint_mode);
        QVERIFY(!p.app.main_frame()->action(cmd::lasso_paint)->isEnabled());
        QVERIFY(!p.app.main_frame()->action(cmd::lasso_copy)->isEnabled());
        test::click(*p.app.tool_panel(), dialog131::brush_mode);
        QVERIFY(p.app.main_frame()->action(cmd::lasso_copy)->isEnabled());
    }

private:
    // Temporary folder used as the current folder during each test; it is deleted with the test
    // object.
    QTemporaryDir start_folder_;
};

// QTEST_MAIN supplies main() for this test class, and the moc include is needed because Q_OBJECT
// is declared in a .cpp file.
QTEST_MAIN(FillTest)
#include "fill_test.moc"
