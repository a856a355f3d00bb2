// The wait dialogs of long work, seen as the user sees them.
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "effects/glimwork_dialog.hpp"
#include "effects/tone_dialog.hpp"
#include "image/file_commands.hpp"
#include "image/image_window.hpp"
#include "image/view_geometry.hpp"
#include "layers/layer_panel.hpp"
#include "shell/command_table.hpp"
#include "shell/profile_file.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

const QString progress_dialog = QStringLiteral("dialog136");
const QString transfer_dialog = QStringLiteral("dialog153");

// How often the wait dialog and the transfer dialog came up, with the transfer dialog's text.
struct WaitsShown {
    int shown = 0;
    int transfers_shown = 0;
    QString transfer_text;
    bool left_up = false;  // a dialog was still up after the work
};

// Notes every showing of the wait dialog and of the transfer dialog.
struct WaitWatch : QObject {
    WaitsShown seen;
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        if (object->objectName() == progress_dialog) ++seen.shown;
        if (object->objectName() == transfer_dialog) {
            ++seen.transfers_shown;
            if (auto* label = object->findChild<QLabel*>()) seen.transfer_text = label->text();
        }
        return false;
    }
};

void trigger(test::RunningProgram& p, int command) {
    p.app.main_frame()->action(command)->trigger();
}

// Presses "OK" on the confirmation that a dialog's own OK brings up.
void confirm_next() {
    test::when_modal_named(QStringLiteral("dialog149"), [](QDialog& d) { test::click(d, "1"); });
}

// A second window, active, whose layer the select layer (the first window's) goes into.
void second_window_below_select(test::RunningProgram& p) {
    const int base = p.table().base_layer_id();
    QVERIFY(p.app.create_image_window({WindowSource::new_data, 200, 150, 0, 0}));
    p.table().select_id = base;
}

// One long operation as the user starts it, after `prepare` has set the program up for it.
struct LongWork {
    const char* name;
    std::function<void(test::RunningProgram&)> prepare;
    std::function<void(test::RunningProgram&)> run;
};

void nothing(test::RunningProgram&) {}

// Runs the work on a fresh program, the wait dialogs coming up after `wait_after_ms` (the
// program's own delay when negative); the number of wait (or transfer) dialogs shown.
WaitsShown watch_work(const LongWork& work, int wait_after_ms) {
    test::RunningProgram p(256, 200);
    work.prepare(p);
    if (wait_after_ms >= 0) p.app.set_wait_after_ms(wait_after_ms);
    WaitWatch watch;
    qApp->installEventFilter(&watch);
    work.run(p);
    qApp->removeEventFilter(&watch);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == progress_dialog || w->objectName() == transfer_dialog)
            if (w->isVisible()) watch.seen.left_up = true;
    return watch.seen;
}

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
        QCOMPARE(watch.seen.shown, 0);
        p.app.layer_panel()->operate_composite_switch();
        p.app.set_wait_after_ms(0);
        p.app.layer_panel()->operate_composite_switch();
        QCOMPARE(p.app.state().layer_table.composite_on, 1);
        QVERIFY(watch.seen.shown > 0);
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
        QVERIFY(watch.seen.shown > 0);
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
        QVERIFY(watch.seen.shown > 0);
    }

    // While the wait dialog lets redraws through, the image window and the layer panel show what
    // they drew last (the work may be writing pixels on another thread), and draw afresh after.
    void redraws_during_work_show_the_last_frame() {
        test::RunningProgram p(64, 48);
        ImageWindow& window = p.window();
        QWidget& face = *p.app.layer_panel()->findChild<QWidget*>(QString::number(dialog133::face));
        const Point at = client_from_picture(window.view(), 20, 20);
        const QPoint spot(at.x, at.y), thumb(10, 10);
        const QColor window_before = window.viewport()->grab().toImage().pixelColor(spot);
        const QColor face_before = test::face_pixel(face, thumb.x(), thumb.y());
        CDIB& picture = window.view().picture();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) picture.set_pixel(x, y, 255, 0, 0);
        for (std::size_t i = 0; i < window.layer()->pixels.bytes.size(); i += 4)
            window.layer()->pixels.bytes[i + 1] = 0;  // green gone: the thumbnail turns magenta
        p.app.set_wait_after_ms(0);
        QColor window_during, face_during;
        {
            WaitProgress wait(p.app.wait_setup(), 1);
            // Runs in the redraws the progress lets through.
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    window_during = window.viewport()->grab().toImage().pixelColor(spot);
                    face_during = test::face_pixel(face, thumb.x(), thumb.y());
                },
                Qt::QueuedConnection);
            wait.report(0.5);
        }
        QCOMPARE(window_during, window_before);
        QCOMPARE(face_during, face_before);
        QCOMPARE(window.viewport()->grab().toImage().pixelColor(spot), QColor(255, 0, 0));
        QVERIFY(test::face_pixel(face, thumb.x(), thumb.y()) != face_before);
    }

    // A close request from the window system reaches the redraws too; the window must stay
    // while the work still writes into it.
    void a_close_request_during_work_is_refused() {
        test::RunningProgram p(64, 48);
        QWidget* frame = p.window().parentWidget();
        p.app.set_wait_after_ms(0);
        {
            WaitProgress wait(p.app.wait_setup(), 1);
            QCoreApplication::postEvent(frame, new QCloseEvent);
            wait.report(0.5);
        }
        QVERIFY(frame->isVisible());
        QCOMPARE(p.app.image_windows().size(), qsizetype{1});
    }

    // Each long operation shows the wait dialog once it outlasts the delay; a quick one on a
    // small picture shows nothing with the program's own delay.
    void long_operations_show_the_wait_dialog() {
        const LongWork works[] = {
            {"filter run", nothing, [](test::RunningProgram& p) { p.app.run_filter(false); }},
            {"drafter FOG",
             [](test::RunningProgram& p) {
                 p.app.state().click_mode = ClickMode::DRAFT;
                 p.app.state().drafter.operation = DraftOperation::fog;
             },
             [](test::RunningProgram& p) { p.app.run_drafter(false); }},
            {"drafter GRABOX",
             [](test::RunningProgram& p) {
                 p.app.state().click_mode = ClickMode::DRAFT;
                 p.app.state().drafter.operation = DraftOperation::grabox;
             },
             [](test::RunningProgram& p) { p.app.run_drafter(false); }},
            {"whole layer fill", nothing, [](test::RunningProgram& p) { trigger(p, cmd::paint_fill); }},
            {"quarter turn", nothing, [](test::RunningProgram& p) { trigger(p, cmd::rotate_right_90); }},
            {"resize", nothing,
             [](test::RunningProgram& p) {
                 test::when_modal([](QDialog& d) { test::click(d, "1"); });
                 trigger(p, cmd::resize);
             }},
            {"tone conversion", nothing,
             [](test::RunningProgram& p) {
                 test::when_modal([](QDialog& d) {
                     test::click(d, dialog208::convert);
                     test::click(d, "1");
                 });
                 trigger(p, cmd::tone);
             }},
            {"Glimwork run", nothing,
             [](test::RunningProgram& p) {
                 test::when_modal([](QDialog& d) {
                     test::click(d, dialog201::preset1);
                     test::click(d, dialog201::run_button);
                     confirm_next();
                     test::click(d, "1");
                 });
                 trigger(p, cmd::glimwork);
             }},
        };
        for (const LongWork& work : works) {
            QVERIFY2(watch_work(work, -1).shown == 0, work.name);
            const WaitsShown seen = watch_work(work, 0);
            QVERIFY2(seen.shown > 0 && !seen.left_up, work.name);
        }
    }

    // Data moving between windows and layers shows "データ転送しています。" instead.
    void transfers_show_the_transfer_dialog() {
        const LongWork works[] = {
            {"WIN>>LAYER", nothing, [](test::RunningProgram& p) { trigger(p, cmd::window_to_layer); }},
            {"LAYER>>WIN", [](test::RunningProgram& p) { trigger(p, cmd::window_to_layer); },
             [](test::RunningProgram& p) { trigger(p, cmd::layer_to_window); }},
            {"REPEAT COPY", second_window_below_select,
             [](test::RunningProgram& p) { trigger(p, cmd::repeat_copy); }},
            {"COPY", second_window_below_select,
             [](test::RunningProgram& p) {
                 test::when_modal([](QDialog& d) { test::click(d, "1"); });
                 test::click(*p.app.layer_panel(), dialog133::copy_button);
                 QTest::qWait(20);
             }},
        };
        for (const LongWork& work : works) {
            QVERIFY2(watch_work(work, -1).transfers_shown == 0, work.name);
            const WaitsShown watch = watch_work(work, 0);
            QVERIFY2(watch.transfers_shown > 0 && watch.shown == 0 && !watch.left_up, work.name);
            QCOMPARE(watch.transfer_text, QStringLiteral("データ転送しています。"));
        }
    }

private:
    QTemporaryDir start_folder_;
};

QTEST_MAIN(WaitTest)
#include "wait_test.moc"
