/*
 * A Qt Test suite that starts the real application object and drives its dialogs the way a user
 * would, then checks the windows, the shared state, menu visibility and the profile file. Most
 * tests queue a test::when_modal callback before the call that opens a modal dialog
 * (init_instance, an action trigger or close), because that call blocks in the dialog's exec and
 * the queued callback runs inside that loop. init runs before every test, so each test starts with
 * no profile unless it writes one itself.
 */
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "brush/main_control_panel.hpp"
#include "brush/mask_panel.hpp"
#include "image/image_size_dialog.hpp"
#include "image/image_window.hpp"
#include "image/view_geometry.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/profile_file.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

// QTEST_MAIN runs each private slot as one test, calling init before each.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // Removing the profile makes each start use defaults. Making the temporary folder current
    // keeps any relative paths the program uses inside it.
    void init() {
        QFile::remove(profile_path());
        QDir::setCurrent(start_folder_.path());
    }

    // Windows closed in the same turn of the event loop are deleted with the frame; their
    // signals must not reach the half-destroyed frame.
    void program_ends_right_after_windows_were_closed() {
        {
            // RunningProgram answers the start dialog with a 20 by 10 window. The inner scope
            // destroys the program right after the windows are closed, in the same turn of the
            // event loop.
            test::RunningProgram program(20, 10);
            program.app.create_image_window({WindowSource::new_data, 8, 8});
            // The count is already 0 on the next line, so the frame stops counting a window as
            // soon as it is closed, not when it is later deleted.
            program.app.main_frame()->mdi_area()->closeAllSubWindows();
            QCOMPARE(program.app.main_frame()->image_window_count(), 0);
        }  // the end of the program here used to crash
    }

    void ok_gives_one_white_640_by_480_window() {
        CTav0App app;
        // This must be queued before init_instance, which blocks in the start dialog's exec until
        // the callback clicks a button.
        test::when_modal([](QDialog& d) {
            QCOMPARE(d.objectName(), QString("dialog152"));
            test::click(d, "1");
        });
        QVERIFY(app.init_instance(QString()));
        CMainFrame& frame = *app.main_frame();
        QCOMPARE(frame.image_window_count(), 1);
        ImageWindow* w = frame.active_image_window();
        QVERIFY(w);
        QCOMPARE(w->view().width, 640);
        QCOMPARE(w->view().height, 480);
        QCOMPARE(QString::fromStdString(w->view().file_name), QString("newdata1"));
        // Only the start of the title is checked, so whatever follows the size is not pinned by
        // this test.
        QVERIFY(frame.mdi_area()->subWindowList().first()->windowTitle().startsWith(
            "newdata1  -(RGB)-  640 x 480"));
        // (639, 479) is the last pixel of a 640 by 480 picture, so this checks that the white
        // background reaches the far corner.
        QCOMPARE(w->view().picture().get_pixel(639, 479), (Rgb{255, 255, 255}));
        QCOMPARE(app.state().first_image_created, 1);
        QCOMPARE(app.state().new_image_size, (ImageSize{640, 480}));
    }

    void cancel_gives_no_window_and_keeps_640_by_480() {
        CTav0App app;
        test::when_modal([](QDialog& d) {
            // A width is typed and then dropped by button "2". new_image_size stays 640 by 480, so
            // a cancelled size is not stored.
            test::type_into(d, dialog152::width, "100");
            test::click(d, "2");
        });
        QVERIFY(app.init_instance(QString()));
        QCOMPARE(app.main_frame()->image_window_count(), 0);
        QCOMPARE(app.state().new_image_size, (ImageSize{640, 480}));
        QCOMPARE(app.state().first_image_created, 0);
        // Menu 128: what needs a window is hidden.
        QVERIFY(app.main_frame()->action(cmd::file_new)->isVisible());
        QVERIFY(!app.main_frame()->action(cmd::help_about_program)->isVisible());
        QVERIFY(!app.main_frame()->action(cmd::file_close)->isVisible());
    }

    void size_outside_range_is_refused_by_the_dialog() {
        CTav0App app;
        bool refused = false;
        // The callback queues the watcher for the refusal message before clicking, because the
        // click blocks while that message is up. The message's handler then queues a third
        // callback for the size dialog once it is active again.
        test::when_modal([&refused](QDialog& d) {
            test::type_into(d, dialog152::width, "10001");
            test::when_modal([&refused, &d](QDialog& message) {
                refused = &message != &d;  // a message over the still-open size dialog
                message.accept();
                test::when_modal([](QDialog& again) {
                    test::type_into(again, dialog152::width, "20");
                    test::click(again, "1");
                });
            });
            test::click(d, "1");
        });
        QVERIFY(app.init_instance(QString()));
        QVERIFY(refused);
        // Only the retried width of 20 reaches the window, so the refused 10001 never made a
        // picture.
        QCOMPARE(app.main_frame()->active_image_window()->view().width, 20);
    }

    void ctrl_n_makes_a_second_window_with_preset_and_background() {
        CTav0App app;
        test::when_modal([](QDialog& d) { test::click(d, "1"); });
        QVERIFY(app.init_instance(QString()));
        // The second dialog picks a preset size and a black background. new_image_size is checked
        // unchanged afterwards, so a preset chosen for a later window is not stored as the new
        // size.
        test::when_modal([](QDialog& d) {
            test::click(d, dialog152::size_800x600);  // 800x600
            test::click(d, dialog152::black);         // black
            test::click(d, "1");
        });
        app.main_frame()->action(cmd::file_new)->trigger();
        QCOMPARE(app.main_frame()->image_window_count(), 2);
        ImageWindow* second = app.main_frame()->active_image_window();
        QCOMPARE(second->view().width, 800);
        QCOMPARE(QString::fromStdString(second->view().file_name), QString("newdata2"));
        QCOMPARE(second->view().picture().get_pixel(5, 5), (Rgb{0, 0, 0}));
        QCOMPARE(app.state().new_image_size, (ImageSize{640, 480}));
        // Unlike the cancelled start, the About action is visible once a window exists.
        QVERIFY(app.main_frame()->action(cmd::help_about_program)->isVisible());
    }

    void small_pictures_get_their_own_frame_size() {
        CTav0App app;
        test::when_modal([](QDialog& d) {
            test::type_into(d, dialog152::width, "300");
            test::type_into(d, dialog152::height, "300");
            test::click(d, "1");
        });
        QVERIFY(app.init_instance(QString()));
        QMdiSubWindow* sub = app.main_frame()->mdi_area()->subWindowList().first();
        // A picture this small gets a fixed frame position rather than one derived from its size.
        QCOMPARE(sub->geometry().topLeft(), QPoint(130, 2));
        // The whole picture and its band show, with no scroll bar.
        ImageWindow& w = *app.main_frame()->active_image_window();
        // Checking the scroll bars without this wait could see bars that are about to be hidden.
        QTest::qWait(10);  // the scroll area shows or hides its bars on its next turn
        QVERIFY(!w.horizontalScrollBar()->isVisible());
        QVERIFY(!w.verticalScrollBar()->isVisible());
        // A 10-pixel band surrounds the picture: pixel 0 sits at client 10 and pixel 299 at 10 +
        // 299 = 309. The viewport is therefore 10 + 300 + 10 = 320 pixels wide and high.
        QCOMPARE(client_from_picture(w.view(), 0, 0), (Point{10, 10}));
        QCOMPARE(client_from_picture(w.view(), 299, 299), (Point{309, 309}));
        QCOMPARE(w.viewport()->size(), QSize(320, 320));
    }

    void larger_pictures_open_at_their_top_left_corner() {
        CTav0App app;
        test::start_with_window(app, 2000, 1500);
        ImageWindow& w = *app.main_frame()->active_image_window();
        QTest::qWait(10);
        QCOMPARE(w.horizontalScrollBar()->value(), 0);
        QCOMPARE(w.verticalScrollBar()->value(), 0);
        QVERIFY(w.horizontalScrollBar()->isVisible());
        QCOMPARE(client_from_picture(w.view(), 0, 0), (Point{10, 10}));
        // Scrolled to the far end, the last pixel shows 10 pixels from the corner.
        w.horizontalScrollBar()->setValue(w.horizontalScrollBar()->maximum());
        w.verticalScrollBar()->setValue(w.verticalScrollBar()->maximum());
        // At the far scroll end, the last pixel sits at width − 11. That leaves client pixels
        // width − 10 through width − 1, the same 10-pixel band as at the top left.
        QCOMPARE(client_from_picture(w.view(), 1999, 1499),
                 (Point{w.viewport()->width() - 11, w.viewport()->height() - 11}));
        // The frame lies inside the image window area.
        QMdiSubWindow* sub = app.main_frame()->mdi_area()->subWindowList().first();
        QVERIFY(app.main_frame()->mdi_area()->viewport()->rect().contains(sub->geometry()));
    }

    void new_windows_open_inside_the_visible_area() {
        CTav0App app;
        test::start_with_window(app, 640, 480);
        // Each pass answers a new-image dialog with button "1", adding windows two and three.
        for (int i = 0; i < 2; ++i) {
            test::when_modal([](QDialog& d) { test::click(d, "1"); });
            app.main_frame()->action(cmd::file_new)->trigger();
        }
        const QList<QMdiSubWindow*> frames = app.main_frame()->mdi_area()->subWindowList();
        QCOMPARE(frames.size(), 3);
        const QRect area = app.main_frame()->mdi_area()->viewport()->rect();
        for (QMdiSubWindow* f : frames) QVERIFY2(area.contains(f->geometry()), qPrintable(f->windowTitle()));
        // Each one steps down and right from the one before, so every title bar shows.
        QCOMPARE(frames[1]->geometry().topLeft() - frames[0]->geometry().topLeft(), QPoint(24, 24));
        QCOMPARE(frames[2]->geometry().topLeft() - frames[1]->geometry().topLeft(), QPoint(24, 24));
    }

    void refusing_exit_keeps_running_and_accepting_writes_profile() {
        CTav0App app;
        test::when_modal([](QDialog& d) { test::click(d, "1"); });
        QVERIFY(app.init_instance(QString()));
        // The brush size is changed before exit so the written profile can be checked for it under
        // LEVEL/level4.
        app.state().brush.size = 42;
        test::when_modal([](QDialog& d) {
            QCOMPARE(d.objectName(), QString("dialog171"));
            test::click(d, "2");
        });
        // When the exit question dialog171 is answered with "2", close returns false and no
        // profile is written.
        QVERIFY(!app.main_frame()->close());
        QVERIFY(!QFile::exists(profile_path()));

        test::when_modal([](QDialog& d) { test::click(d, "1"); });
        // When it is answered with "1", close succeeds and writes the profile.
        QVERIFY(app.main_frame()->close());
        const IniDocument written = read_profile(profile_path());
        QCOMPARE(written.get_int("LEVEL", "level4"), 42);
        // Each colour and custom section must have at least its red key written.
        for (const char* section : {"COLOR_CUR1", "COLOR_BOX1", "COLOR_BOX2", "COLOR_BOX3", "COLOR_BOX4",
                                    "COLOR_WHITE", "COLOR_BLACK", "CUSTOM_PEN", "CUSTOM_CRE"})
            QVERIFY2(written.get_int(section, "red").has_value(), section);
        QVERIFY(written.get_int("CUSTOM_PEN", "mode4").has_value());
        QVERIFY(written.get_int("TIMER", "count1").has_value());
        QVERIFY(written.get("PATH", "datapath").has_value());
    }

    void accepted_exit_closes_every_window_and_ends_the_event_loop() {
        CTav0App app;
        test::when_modal([](QDialog& d) { test::click(d, "1"); });
        QVERIFY(app.init_instance(QString()));
        // Opening the mask panel adds a second top-level window, which the exit must also hide.
        test::click(*app.tool_panel(), dialog131::mask_button);  // the mask panel: one more floating window
        QVERIFY(app.mask_panel() && app.mask_panel()->isVisible());
        // The spy checks that closing is emitted exactly once for one accepted exit.
        QSignalSpy closing(app.main_frame(), &CMainFrame::closing);
        // As the window manager's close button does it, from within the running program.
        QTimer::singleShot(0, [&app] {
            test::when_modal([](QDialog& d) { test::click(d, "1"); });
            app.main_frame()->close();
        });
        QTimer never_ends;  // stopped with the test, so it cannot end a later test's loop
        never_ends.setSingleShot(true);
        // The timer's exit code 7 tells a hang apart from the normal exit code 0 checked below.
        connect(&never_ends, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        never_ends.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(closing.count(), 1);
        QVERIFY(QFile::exists(profile_path()));
        // Every top-level widget, the mask panel included, must be hidden after the exit.
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible(), qPrintable(top->objectName()));
    }

    void qt_dialogs_speak_japanese() {
        QVERIFY(CTav0App::load_qt_translation());
        QMessageBox box(QMessageBox::Question, "t", "t", QMessageBox::Ok | QMessageBox::Cancel);
        // The Cancel button's text is compared with its Japanese translation, which holds only if
        // the translation loaded.
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
    }

    void profile_is_read_back_at_the_next_start() {
        // The stored level4 of −5 is read back as a brush size of 1. The non-numeric mode1 of "x"
        // gives a slot value of 15.
        IniDocument stored =
            IniDocument::parse("[LEVEL]\nlevel4=-5\n[COLOR_CUR1]\nred=9\n[CUSTOM_PEN]\nmode1=x\n");
        QVERIFY(write_profile(profile_path(), stored));
        CTav0App app;
        // Button "2" on the start dialog opens no window, yet the profile is still read.
        test::when_modal([](QDialog& d) { test::click(d, "2"); });
        QVERIFY(app.init_instance(QString()));
        QCOMPARE(app.state().brush.size, 1);
        QCOMPARE(app.state().brush.red, 9);
        QCOMPARE(app.state().palette.pen_preset.slot_values[CustomPen::mode_slot(1)], 15);
    }

    void data_folder_falls_back_to_the_user_folder() {
        CTav0App app;
        test::when_modal([](QDialog& d) { test::click(d, "2"); });
        QVERIFY(app.init_instance(QString()));
        // With no data path in the profile, the path ends in /tav0/data/ and already holds
        // Zara1.tn1.
        QVERIFY(QString::fromStdString(app.state().data_path).endsWith("/tav0/data/"));
        QVERIFY(QFile::exists(QString::fromStdString(app.state().data_path) + "Zara1.tn1"));
    }

    void missing_data_folder_is_used_no_longer_than_one_run_and_stays_in_the_profile() {
        // The folder lies inside the temporary folder and is never created.
        const QString chosen = start_folder_.filePath("unplugged disk/data/");
        IniDocument stored;
        stored.set("PATH", "datapath", chosen.toStdString());
        QVERIFY(write_profile(profile_path(), stored));
        {
            CTav0App app;
            test::when_modal([](QDialog& d) { test::click(d, "2"); });
            QVERIFY(app.init_instance(QString()));
            QVERIFY(QString::fromStdString(app.state().data_path).endsWith("/tav0/data/"));
            // shutdown is called inside the scope, so the profile is read back only after the
            // program is gone.
            app.shutdown();
        }
        const IniDocument written = read_profile(profile_path());
        // The run used the fallback folder, but the profile still holds the chosen path unchanged.
        QCOMPARE(QString::fromStdString(written.get("PATH", "datapath").value_or("")), chosen);
    }

private:
    // The temporary folder lives as long as the test object, so every test shares it as its
    // current folder.
    QTemporaryDir start_folder_;
};

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
