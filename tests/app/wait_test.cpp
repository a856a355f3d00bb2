// The wait dialog of long work, seen as the user sees it.
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include "image/file_commands.hpp"
#include "image/image_window.hpp"
#include "image/view_geometry.hpp"
#include "layers/layer_panel.hpp"
#include "shell/profile_file.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

// Notes every showing of the wait dialog and the progress it showed last.
struct WaitWatch : QObject {
    int shown = 0;
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->objectName() == "dialog136") ++shown;
        return false;
    }
};

}  // namespace

class WaitTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QFile::remove(profile_path());
        QDir::setCurrent(start_folder_.path());
    }

    // Compositing a canvas comes with the dialog when the work outlasts the delay, and without it
    // when it does not; either way the dialog is gone afterwards.
    void compositing_shows_the_wait_dialog_only_for_long_work() {
        test::RunningProgram p(2000, 1500);
        WaitWatch watch;
        qApp->installEventFilter(&watch);
        p.app.set_wait_after_ms(60 * 1000);
        p.app.layer_panel()->operate_composite_switch();
        QCOMPARE(watch.shown, 0);
        p.app.layer_panel()->operate_composite_switch();
        p.app.set_wait_after_ms(0);
        p.app.layer_panel()->operate_composite_switch();
        QCOMPARE(p.app.state().layer_table.composite_on, 1);
        QVERIFY(watch.shown > 0);
        qApp->removeEventFilter(&watch);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "dialog136") QVERIFY(!w->isVisible());
    }

    // A connected fill has no known end: the dialog shows it is working, with no value.
    void a_long_fill_shows_the_wait_dialog_working() {
        test::RunningProgram p(300, 200);
        WaitWatch watch;
        qApp->installEventFilter(&watch);
        p.app.set_wait_after_ms(0);
        p.app.state().paint.fill_mode = FillMode::connected;
        p.app.state().click_mode = ClickMode::PAINT;
        p.app.state().brush.red = 10;  // a fill colour other than the white layer's
        const Point at = client_from_picture(p.window().view(), 150, 100);
        QTest::mouseClick(p.window().viewport(), Qt::LeftButton, {}, QPoint(at.x, at.y));
        qApp->removeEventFilter(&watch);
        QVERIFY(watch.shown > 0);
        QCOMPARE(int(p.window().layer()->pixels.at(5, 5)[0]), 10);
    }

    // Loading a layer list opens its pictures one by one under the dialog.
    void loading_a_layer_list_shows_the_wait_dialog() {
        test::RunningProgram p(64, 48);
        const QString picture = start_folder_.filePath("one.png"), list = start_folder_.filePath("one.LLT");
        QVERIFY(p.app.files().save_picture(p.window(), picture));
        QVERIFY(p.app.save_layer_list(list));
        WaitWatch watch;
        qApp->installEventFilter(&watch);
        p.app.set_wait_after_ms(0);
        QCOMPARE(p.app.load_layer_list(list, LayerListMode::replace), 1);
        qApp->removeEventFilter(&watch);
        QVERIFY(watch.shown > 0);
    }

private:
    QTemporaryDir start_folder_;
};

QTEST_MAIN(WaitTest)
#include "wait_test.moc"
