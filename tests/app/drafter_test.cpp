// The drafter driven as a user drives it: DRAFT mode on the main control panel, a range dragged
// in the image window, its coordinates on the drafter panel, and BOXFILL run with "実行".
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "brush/main_control_panel.hpp"
#include "drafter/drafter_panel.hpp"
#include "image/image_window.hpp"
#include "image/view_geometry.hpp"
#include "shell/main_frame.hpp"
#include "shell/profile_file.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

// Presses the left button at from, sends four moves with the left button held, and releases at to.
// Each move is at from + (to - from) * step / 4, so the last move lands exactly on to; for (10,
// 10) to (50, 30) the moves are (20, 15), (30, 20), (40, 25) and (50, 30).
void drag(QWidget* viewport, QPoint from, QPoint to) {
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + (to - from) * step / 4;
        // The move event is built by hand so that it carries LeftButton in its held buttons and a
        // global position taken from the viewport.
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

// Maps picture pixel (x, y) to viewport client coordinates through the window's current view, so a
// drag lands on those picture pixels whatever the scroll position.
QPoint client_of(ImageWindow& w, int x, int y) {
    const Point c = client_from_picture(w.view(), x, y);
    return {c.x, c.y};
}

}  // namespace

class DrafterTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test: it deletes the profile so no saved settings carry over, and starts in
    // an empty temporary folder.
    void init() {
        QFile::remove(profile_path());
        QDir::setCurrent(start_folder_.path());
    }

    void a_dragged_range_is_shown_and_boxfill_paints_exactly_it() {
        test::RunningProgram p(120, 90);
        test::click(*p.app.tool_panel(), dialog131::drafter_mode);
        QCOMPARE(p.app.state().click_mode, ClickMode::DRAFT);
        CDraftDlg1* panel = p.app.drafter_panel();
        QVERIFY(panel && panel->isVisible());

        // Dragged from the bottom right to the top left: the range is committed normalised.
        drag(p.window().viewport(), client_of(p.window(), 60, 50), client_of(p.window(), 20, 30));
        // The drag ran from (60, 50) to (20, 30), yet the start holds the smaller corner and the
        // end the larger.
        const DrafterState& d = p.app.state().drafter;
        QCOMPARE(d.last_range_start, (Point{20, 30}));
        QCOMPARE(d.last_range_end, (Point{60, 50}));
        // The labels are refreshed first and then found by object names made from their ids. The
        // size label shows 60 - 20 = 40 by 50 - 30 = 20.
        panel->redraw_texts();
        QCOMPARE(panel->findChild<QLabel*>(QString::number(dialog150::range_start_text))->text(),
                 QStringLiteral("x:20    y:30   "));
        QCOMPARE(panel->findChild<QLabel*>(QString::number(dialog150::range_size_text))->text(),
                 QStringLiteral("x:40    y:20   "));

        const std::vector<std::uint8_t> before = p.window().layer()->pixels.bytes;
        test::click(*panel, dialog150::boxfill);
        test::click(*panel, dialog150::run_button);
        const RgbaBuffer& after = p.window().layer()->pixels;
        int changed_inside = 0;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x) {
                // The range is half-open: x runs from 20 to 59 and y from 30 to 49, which gives 40
                // * 20 = 800 pixels.
                const bool inside = x >= 20 && x < 60 && y >= 30 && y < 50;
                const std::size_t at = after.offset(x, y);
                // Compares all four bytes of the pixel, alpha included. A change outside the range
                // fails and names its x, y.
                const bool changed = std::memcmp(&after.bytes[at], &before[at], 4) != 0;
                if (!inside) QVERIFY2(!changed, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                changed_inside += changed;
            }
        QCOMPARE(changed_inside, 40 * 20);
    }

private:
    QTemporaryDir start_folder_;
};

QTEST_MAIN(DrafterTest)
#include "drafter_test.moc"
