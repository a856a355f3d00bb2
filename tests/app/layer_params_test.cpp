/*
 * Qt Test cases that drive the update-timing dialog (dialog196), the layer-parameter dialog
 * (dialog156) and the composite refresh that follows a change of window focus. Each case scripts
 * the dialog with test::when_modal before it triggers the command that opens it, because the
 * dialog runs modally and blocks the call. It then checks the stored state and composited pixels
 * afterwards. expect_message_box counts the warning boxes that come up while a scripted dialog is
 * still open.
 */
#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "image/image_size_dialog.hpp"
#include "image/image_window.hpp"
#include "image/view_geometry.hpp"
#include "layers/layer_parameter_dialog.hpp"
#include "layers/update_timing_dialog.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

// Starts the program with one white window of the given size.
struct Program : test::RunningProgram {
    // Defaults to 120 x 90, the size the pixel loops and coordinates below assume.
    explicit Program(int width = 120, int height = 90) : RunningProgram(width, height) {}
};

// Closes the next message box once it is up and counts it.
void expect_message_box(int& shown, int tries_left = 200) {
    // The check is deferred with a 10 ms single-shot timer because the box only appears after the
    // next click, inside the dialog's own event loop; `shown` is captured by reference, so the
    // caller's counter must outlive every pending retry.
    QTimer::singleShot(10, [&shown, tries_left] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++shown;
            box->accept();
        } else if (tries_left > 0) {
            // Retries chain by recursion, up to 200 more times (about 2 s); if no box comes, the
            // count stays unchanged and the caller's QCOMPARE fails instead of hanging.
            expect_message_box(shown, tries_left - 1);
        }
    });
}

}  // namespace

class LayerParamsTest : public QObject {
    Q_OBJECT

private slots:
    // Before each test the current directory is the test object's temporary folder, so anything
    // the program writes relative to it goes there.
    void init() { QVERIFY(QDir::setCurrent(start_folder_.path())); }

    void update_timing_refuses_out_of_range_counts_and_stores_on_ok() {
        Program p;
        QAction* command = p.app.main_frame()->action(cmd::update_timing);
        QVERIFY(command && command->isEnabled());
        int warnings = 0;
        bool still_open_after_bad_counts = false;
        test::when_modal([&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("dialog196"));
            // Each of "0", "10000" and "abc" must bring one warning and keep the dialog open; the
            // watcher is armed before OK so it is already polling when the box appears.
            for (const char* bad : {"0", "10000", "abc"}) {
                test::type_into(d, dialog196::count, QString::fromLatin1(bad));
                expect_message_box(warnings);
                test::click(d, "1");
            }
            still_open_after_bad_counts = d.isVisible();
            // The skip choice is stored as mode 2 with the accepted count 9999, the largest the
            // dialog takes.
            test::click(d, dialog196::may_skip);
            test::type_into(d, dialog196::count, "9999");
            test::click(d, "1");
        });
        command->trigger();
        QCOMPARE(warnings, 3);
        QVERIFY(still_open_after_bad_counts);
        QCOMPARE(p.app.state().update_timing.update_timing_mode, 2);
        QCOMPARE(p.app.state().update_timing.update_timing_count, 9999);

        // ｷｬﾝｾﾙ ("2") must discard both the new mode and the new count, so 2 and 9999 remain.
        test::when_modal([](QDialog& d) {
            test::click(d, dialog196::as_soon_as_possible);
            test::type_into(d, dialog196::count, "1");
            test::click(d, "2");
        });
        command->trigger();
        QCOMPARE(p.app.state().update_timing.update_timing_mode, 2);
        QCOMPARE(p.app.state().update_timing.update_timing_count, 9999);
    }

    void parameters_of_a_second_layer_change_its_modes_and_the_composite() {
        Program p;
        ImageWindow& base = p.window();
        // Answered with black, so the second window starts black and covers the white base.
        test::when_modal([](QDialog& d) {
            test::click(d, dialog152::black);  // black
            test::click(d, "1");
        });
        p.app.main_frame()->action(cmd::file_new)->trigger();
        ImageWindow& upper = p.window();
        const int upper_id = upper.view().window_id;
        CLayer2& layer = *upper.layer();
        // Left half opaque, right half alpha 0: under alpha compositing the base shows black at
        // (10, 10) and white at (100, 10).
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x) layer.pixels.at(x, y)[3] = x < 60 ? 255 : 0;
        p.table().select_id = upper_id;
        p.app.set_compositing(true);
        QCOMPARE(base.view().picture().get_pixel(10, 10), (Rgb{0, 0, 0}));
        QCOMPARE(base.view().picture().get_pixel(100, 10), (Rgb{255, 255, 255}));

        // "ｷｬﾝｾﾙ" leaves the layer as it was.
        test::when_modal([](QDialog& d) {
            test::click(d, dialog156::composite_black_subtract);
            test::type_into(d, dialog156::origin_x, "30");
            test::click(d, "2");
        });
        QVERIFY(!open_layer_parameters(p.app, upper_id, p.app.main_frame()));
        QCOMPARE(layer.composite_mode, to_int(CompositeMode::alpha));
        QCOMPARE(layer.origin_x, 0);

        // Black subtract without the mask: the layer's alpha no longer matters, all of it darkens.
        Qt::CheckState inverted_state = Qt::Unchecked;
        test::when_modal([&](QDialog& d) {
            QCOMPARE(d.objectName(), QStringLiteral("dialog156"));
            test::click(d, dialog156::composite_black_subtract);
            test::click(d, dialog156::mask);
            // Read while the dialog is up: with the mask switched off, the inverted box shows
            // partially checked.
            inverted_state = test::child<QCheckBox>(d, dialog156::mask_inverted)->checkState();
            test::click(d, "1");
        });
        QVERIFY(open_layer_parameters(p.app, upper_id, p.app.main_frame()));
        QCOMPARE(inverted_state, Qt::PartiallyChecked);
        QCOMPARE(layer.composite_mode, to_int(CompositeMode::black_subtract));
        QCOMPARE(layer.mask_mode, to_int(MaskMode::none));
        // (100, 10) is transparent in the layer yet now black, so black subtract ignores the
        // layer's alpha.
        QCOMPARE(base.view().picture().get_pixel(100, 10), (Rgb{0, 0, 0}));

        // Moving it uncovers the top left corner.
        test::when_modal([](QDialog& d) {
            test::type_into(d, dialog156::origin_x, "10");
            test::type_into(d, dialog156::origin_y, "20");
            test::click(d, "1");
        });
        QVERIFY(open_layer_parameters(p.app, upper_id, p.app.main_frame()));
        QCOMPARE(layer.origin_x, 10);
        QCOMPARE(layer.origin_y, 20);
        // With origin (10, 20), picture (5, 5) lies outside the layer and stays white, while (100,
        // 50) maps to layer (90, 30) and is still darkened.
        QCOMPARE(base.view().picture().get_pixel(5, 5), (Rgb{255, 255, 255}));
        QCOMPARE(base.view().picture().get_pixel(100, 50), (Rgb{0, 0, 0}));

        // Normal compositing switches the mask back on; the base layer stays at (0, 0).
        test::when_modal([](QDialog& d) {
            test::click(d, dialog156::composite_alpha);
            test::click(d, "1");
        });
        QVERIFY(open_layer_parameters(p.app, upper_id, p.app.main_frame()));
        // Picking alpha compositing restores the alpha mask that black subtract had cleared.
        QCOMPARE(layer.mask_mode, to_int(MaskMode::alpha));
        test::when_modal([](QDialog& d) {
            test::type_into(d, dialog156::origin_x, "10");
            test::type_into(d, dialog156::origin_y, "20");
            test::click(d, "1");
        });
        // The same origin entered for the base layer is accepted by OK but not applied.
        QVERIFY(open_layer_parameters(p.app, base.view().window_id, p.app.main_frame()));
        QCOMPARE(p.table().base_layer()->origin_x, 0);
        QCOMPARE(p.table().base_layer()->origin_y, 0);
    }

    // A window left before its composite timer fired owes a refresh to the next window focused,
    // unless the user chose that refreshes may be skipped.
    void leaving_a_window_mid_timer_refreshes_on_the_next_focus_only_in_mode_1() {
        // Each mode gets its own program; the count of 5000 keeps the composite timer pending
        // while focus moves.
        for (const int mode : {1, 2}) {
            Program p;
            ImageWindow& base = p.window();
            test::when_modal([](QDialog& d) { test::click(d, "1"); });
            p.app.main_frame()->action(cmd::file_new)->trigger();
            ImageWindow& upper = p.window();
            p.table().select_id = upper.view().window_id;
            p.app.set_compositing(true);
            p.app.state().update_timing = {mode, 5000};
            QMdiArea* mdi = p.app.main_frame()->mdi_area();
            mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(base.parentWidget()));

            // The stroke is given in picture coordinates and converted, so it lands on picture
            // pixels 20 to 60 of row 40 whatever the view offset.
            const Point a = client_from_picture(base.view(), 20, 40),
                        b = client_from_picture(base.view(), 60, 40);
            QTest::mousePress(base.viewport(), Qt::LeftButton, {}, QPoint(a.x, a.y));
            QTest::mouseRelease(base.viewport(), Qt::LeftButton, {}, QPoint(b.x, b.y));
            // Created after the stroke, so the spy counts only the refresh caused by the focus
            // change.
            QSignalSpy refreshed(&p.app, &CTav0App::layers_changed);
            // FocusOut is sent straight to the base window so its leaving is registered before the
            // other subwindow becomes active.
            QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
            QApplication::sendEvent(&base, &out);
            mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(upper.parentWidget()));
            // Mode 1 must emit exactly one layers_changed on the new focus; mode 2 must emit none.
            QCOMPARE(refreshed.count(), mode == 1 ? 1 : 0);
        }
    }

private:
    // Created once per test object and removed when the object is destroyed.
    QTemporaryDir start_folder_;
};

QTEST_MAIN(LayerParamsTest)
#include "layer_params_test.moc"
