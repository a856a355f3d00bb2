// Crash recovery with the real program: a child process paints, waits for its autosave and is
// killed with SIGKILL; a second child with the same folders restores the session, and the layers it
// shows are compared with what the first one painted.
#include <signal.h>

#include <QDataStream>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>

#include "image/image_size_dialog.hpp"
#include "image/image_window.hpp"
#include "image/view_geometry.hpp"
#include "layers/layer_operations.hpp"
#include "shell/autosave.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/recovery_dialogs.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

// Runs the program in two child processes of this same test binary and compares what they held.
// main() sends "--child paint" runs to paint_child and the other child runs to restore_child; all
// other runs go to RecoveryTest. start_child gives every child the same XDG folders under home_
// and a one-second autosave, so a restoring child finds what the killed one saved. Both children
// write session_record into a file and the test compares the bytes. saved_line is printed only
// after the autosave finished and the record was written, which is when paint_and_kill may kill.
constexpr const char* saved_line = "AUTOSAVED";

// Names are std::string in the program's data; QDataStream needs them as QString.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Maps picture points to viewport points, presses at the first, sends one move with the left
// button held for each later point, and releases at the last. It needs at least one point, since
// front() and back() are used.
void stroke(ImageWindow& window, const std::vector<Point>& points) {
    QWidget* viewport = window.viewport();
    std::vector<QPoint> client;
    for (const Point& p : points) {
        const Point c = client_from_picture(window.view(), p.x, p.y);
        client.emplace_back(c.x, c.y);
    }
    QTest::mousePress(viewport, Qt::LeftButton, {}, client.front());
    for (std::size_t i = 1; i < client.size(); ++i) {
        // The button causing the event is NoButton while LeftButton is held, which is how Qt
        // describes a drag.
        QMouseEvent move(QEvent::MouseMove, client[i], viewport->mapToGlobal(client[i]), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, client.back());
}

// Fills dialog152 with size and origin, confirms with button "1", and returns whatever window is
// active afterwards; callers compare it with the previous window to see that a new one came.
ImageWindow* new_window(CTav0App& app, int width, int height, int x, int y) {
    test::when_modal([=](QDialog& d) {
        test::type_into(d, dialog152::width, QString::number(width));
        test::type_into(d, dialog152::height, QString::number(height));
        test::type_into(d, dialog152::origin_x, QString::number(x));
        test::type_into(d, dialog152::origin_y, QString::number(y));
        test::click(d, "1");
    });
    app.main_frame()->action(cmd::file_new)->trigger();
    return app.main_frame()->active_image_window();
}

// Everything a restore must bring back, in a form both children write alike: the layers in table
// order, then the windows without a layer by name.
QByteArray session_record(CTav0App& app) {
    // Starts with the layer count and compositing flag. Each layer then writes its file name, its
    // window's name or "-" when it has none, its size, origin, mask mode, composite mode, density
    // and raw pixel bytes.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const LayerTable& table = app.state().layer_table;
    out << table.count() << table.composite_on;
    for (int k = 1; k <= table.count(); ++k) {
        const CLayer2& layer = *table.layer_at(k);
        ImageWindow* window = app.window_of_layer(layer.layer_id);
        out << q(layer.file_name) << (window ? q(window->view().file_name) : QStringLiteral("-"))
            << layer.pixels.width << layer.pixels.height << layer.origin_x << layer.origin_y
            << layer.mask_mode << layer.composite_mode << layer.density
            << QByteArray(reinterpret_cast<const char*>(layer.pixels.bytes.data()),
                          static_cast<qsizetype>(layer.pixels.bytes.size()));
    }
    // A QMap keyed by file name writes the loose windows in name order, whatever order
    // image_windows() returns them in.
    QMap<QString, ImageWindow*> loose;
    for (ImageWindow* w : app.image_windows())
        if (!table.find_layer(w->view().window_id)) loose.insert(q(w->view().file_name), w);
    out << static_cast<int>(loose.size());
    for (auto it = loose.begin(); it != loose.end(); ++it) {
        const CBitmapView& view = it.value()->view();
        QByteArray rgb;
        // Loose windows are written row by row, three bytes per pixel, read through get_pixel.
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x) {
                const Rgb c = view.picture().get_pixel(x, y);
                rgb.append(static_cast<char>(c.red))
                    .append(static_cast<char>(c.green))
                    .append(static_cast<char>(c.blue));
            }
        out << it.key() << view.width << view.height << view.origin_x << view.origin_y << rgb;
    }
    return bytes;
}

// True only if the file opened and every byte of the record was written.
bool write_record(const QString& path, const QByteArray& record) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(record) == record.size();
}

// Waits until an autosave has written everything changed so far.
bool wait_for_autosave(Autosave& autosave) {
    // Polls for up to 300 x 50 ms, that is 15 seconds. It succeeds once the last saved signal
    // carried true, no write is running and no changes remain.
    QSignalSpy saved(&autosave, &Autosave::saved);
    for (int i = 0; i < 300; ++i) {
        QTest::qWait(50);
        if (!saved.isEmpty() && saved.last().at(0).toBool() && !autosave.writing() &&
            !autosave.changes().any())
            return true;
    }
    return false;
}

// First child: two layers with windows at different places, a window whose layer was deleted and
// a layer whose window was closed, all painted, compositing on, then left to the autosave. Writes what it
// painted and waits to be killed.
int paint_child(const QString& record_path) {
    // Exit codes 2 to 7 tell which step failed; paint_and_kill logs the code when saved_line never
    // came.
    CTav0App app;
    test::start_with_window(app, 120, 90);
    ImageWindow* base = app.main_frame()->active_image_window();
    if (!base) return 2;
    stroke(*base, {{10, 10}, {60, 40}, {110, 80}});
    ImageWindow* upper = new_window(app, 50, 40, 30, 20);
    if (!upper || upper == base) return 3;
    stroke(*upper, {{5, 30}, {45, 5}});
    LayerTable& table = app.state().layer_table;
    // The second layer gets density 100 and mask mode 2, so these fields are in the record as
    // well.
    table.layer_at(2)->density = 100;
    table.layer_at(2)->mask_mode = 2;
    ImageWindow* loose = new_window(app, 30, 30, 0, 0);
    if (!loose) return 4;
    // Removing the selected layer of the third window leaves that window without a layer, which
    // brings the count back to 2.
    table.select_id = loose->view().window_id;
    app.perform_layer_operation(LayerOperation::remove);
    if (table.count() != 2) return 5;
    stroke(*loose, {{2, 2}, {28, 28}});
    // A layer whose window was closed keeps its pixels.
    ImageWindow* hidden = new_window(app, 20, 20, 5, 5);
    if (!hidden) return 5;
    stroke(*hidden, {{0, 19}, {19, 0}});
    // Closing the active sub-window and flushing deferred deletes makes sure the window is gone
    // before has_window() is checked.
    app.main_frame()->mdi_area()->activeSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (table.count() != 3 || table.layer_at(3)->has_window()) return 5;
    // Compositing is switched on before the autosave, so composite_on is saved and recorded.
    app.set_compositing(true);
    if (!wait_for_autosave(app.autosave())) return 6;
    // Written only after the autosave, so the record describes the saved state. stdout is flushed
    // because the parent reads it through a pipe.
    if (!write_record(record_path, session_record(app))) return 7;
    std::printf("%s\n", saved_line);
    std::fflush(stdout);
    // Never returns; only the parent's SIGKILL ends this process.
    for (;;) QThread::sleep(1);
}

// Second child: answers the restore dialog (`restore` or not) and writes what it then shows; a
// start dialog is cancelled. Exit code 0 when the restore dialog came and the start dialog did not
// (after a restore) or did (after declining).
int restore_child(const QString& record_path, bool restore) {
    bool offered = false, start_dialog = false;
    // Registered before the program is created, because init_instance shows the restore offer or
    // the start dialog while it runs.
    test::when_modal([&](QDialog& d) {
        if (d.objectName() == QStringLiteral("dialog241")) {
            offered = true;
            test::click(d, restore ? "1" : "2");
            // Comes after declining; after a restore it must not.
            test::when_modal([&](QDialog& start) {
                start_dialog = start.objectName() == QStringLiteral("dialog152");
                test::click(start, "2");
            });
        } else {
            start_dialog = true;
            test::click(d, "2");
        }
    });
    CTav0App app;
    app.init_instance(QString());
    if (!write_record(record_path, session_record(app))) return 7;
    // A confirmed exit leaves no recovery folder behind.
    app.shutdown();
    // After a restore no start dialog may come; after declining it must. Either way, dialog241
    // must have been offered.
    return offered && start_dialog != restore ? 0 : 8;
}

// The recovery folder's subfolders, hidden ones included.
QStringList recovery_entries(const QString& state_home) {
    return QDir(state_home + "/tav0/recovery").entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

}  // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

private:
    QProcess* start_child(const QStringList& arguments) {
        // Given this as its parent, so the process object is deleted with the test object. The
        // offscreen platform needs no display, and stderr is forwarded into the test's own output.
        auto* child = new QProcess(this);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        env.insert("XDG_DATA_HOME", home_.filePath("data"));
        env.insert("XDG_STATE_HOME", home_.filePath("state"));
        env.insert("TAV0_AUTOSAVE_SECONDS", "1");
        child->setProcessEnvironment(env);
        child->setWorkingDirectory(home_.path());
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QCoreApplication::applicationFilePath(), QStringList{"--child"} + arguments);
        return child;
    }

    // Paints in a child, waits for its autosave, kills it; returns what it painted.
    QByteArray paint_and_kill() {
        const QString record = home_.filePath("painted.bin");
        QProcess* child = start_child({"paint", record});
        bool saved = false;
        // Reads lines for up to 400 x 50 ms and stops early once saved_line arrives or the child
        // exits.
        for (int i = 0; i < 400 && !saved && child->state() != QProcess::NotRunning; ++i) {
            child->waitForReadyRead(50);
            while (child->canReadLine())
                if (child->readLine().trimmed() == saved_line) saved = true;
        }
        if (!saved) {
            child->kill();
            child->waitForFinished();
            qWarning() << "painting child ended with" << child->exitCode();
            return {};
        }
        ::kill(static_cast<pid_t>(child->processId()), SIGKILL);
        child->waitForFinished();
        QFile file(record);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Removes an older record first so a child that writes nothing yields empty bytes. A child
    // that did not exit normally reports -1.
    QByteArray run_restore(bool restore, int* exit_code) {
        const QString record = home_.filePath("restored.bin");
        QFile::remove(record);
        QProcess* child = start_child({restore ? "restore" : "decline", record});
        child->waitForFinished(30000);
        *exit_code = child->exitStatus() == QProcess::NormalExit ? child->exitCode() : -1;
        QFile file(record);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // One temporary home for the whole test object, so children in later tests see the state
    // folders left by earlier ones.
    QTemporaryDir home_;

private slots:
    void autosave_interval_is_set_from_the_edit_menu() {
        // A folder of its own, so this in-process program leaves the children's recovery folder
        // alone.
        qputenv("XDG_STATE_HOME", home_.filePath("own_state").toUtf8());
        test::RunningProgram p(40, 30);
        Autosave& autosave = p.app.autosave();
        QCOMPARE(autosave.interval(), std::chrono::milliseconds(std::chrono::minutes(3)));
        QVERIFY(autosave.active());
        // For a refused value the warning is rejected, the dialog must still be open, and it is
        // then left with button "2".
        auto set_minutes = [&p](const QString& text, bool refused) {
            test::when_modal([text, refused](QDialog& d) {
                QCOMPARE(d.objectName(), QStringLiteral("dialog240"));
                test::type_into(d, dialog240::minutes, text);
                if (refused) test::when_modal([](QDialog& warning) { warning.reject(); });
                test::click(d, "1");
                if (refused) {
                    QVERIFY(d.isVisible());  // a value out of range keeps the dialog open
                    test::click(d, "2");
                }
            });
            p.app.main_frame()->action(cmd::autosave_settings)->trigger();
        };
        set_minutes("7", false);
        QCOMPARE(p.app.state().autosave_minutes, 7);
        QCOMPARE(autosave.interval(), std::chrono::milliseconds(std::chrono::minutes(7)));
        set_minutes("-5", true);
        QCOMPARE(p.app.state().autosave_minutes, 7);
        // Zero minutes is accepted and stops the autosave.
        set_minutes("0", false);
        QCOMPARE(p.app.state().autosave_minutes, 0);
        QVERIFY(!autosave.active());
    }

    void partial_folder_is_kept_aside_and_the_program_starts_normally() {
        const QString state = home_.filePath("partial_state");
        qputenv("XDG_STATE_HOME", state.toUtf8());
        // A program that died while its first snapshot was written: no marker.
        const QString partial = state + "/tav0/recovery/session-999999999-1";
        QVERIFY(QDir().mkpath(partial));
        QFile list(partial + "/session.LLT");
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.close();
        test::RunningProgram p(40, 30);  // answers the start dialog: no restore offer came first
        // A single layer shows that nothing was restored from the partial folder.
        QCOMPARE(p.app.state().layer_table.count(), 1);
        const QStringList left = recovery_entries(state);
        QVERIFY2(left.size() == 1, qPrintable(left.join(' ')));
        // The partial folder is renamed with a kept- prefix instead of being deleted.
        QVERIFY2(left.front().startsWith("kept-") && left.front().endsWith("session-999999999-1"),
                 qPrintable(left.front()));
    }

    void killed_session_comes_back_layer_by_layer() {
        const QByteArray painted = paint_and_kill();
        QVERIFY(!painted.isEmpty());
        // The killed child leaves exactly one recovery folder.
        QCOMPARE(recovery_entries(home_.filePath("state")).size(), 1);

        int exit_code = 0;
        const QByteArray restored = run_restore(true, &exit_code);
        QCOMPARE(exit_code, 0);
        // The restored child must write a record equal byte for byte to the painted one.
        QVERIFY(restored == painted);
        QVERIFY(recovery_entries(home_.filePath("state")).isEmpty());
    }

    void declined_session_is_kept_aside() {
        QVERIFY(!paint_and_kill().isEmpty());
        int exit_code = 0;
        // Declining must still end with exit code 0, which needs the start dialog to have come.
        run_restore(false, &exit_code);
        QCOMPARE(exit_code, 0);
        const QStringList left = recovery_entries(home_.filePath("state"));
        QCOMPARE(left.size(), 1);
        QVERIFY2(left.front().startsWith("kept-") && left.front().contains("session-"),
                 qPrintable(left.front()));
        // Set aside with its files, not emptied.
        QVERIFY(!QDir(home_.filePath("state/tav0/recovery/" + left.front())).isEmpty());
    }
};

int main(int argc, char** argv) {
    QApplication qt_app(argc, argv);
    const QStringList args = QApplication::arguments();
    // Child runs take exactly three arguments after the program name.
    if (args.size() == 4 && args[1] == "--child") {
        if (args[2] == "paint") return paint_child(args[3]);
        // Any mode other than "paint" goes to restore_child, and only "restore" accepts the offer.
        return restore_child(args[3], args[2] == "restore");
    }
    RecoveryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "recovery_test.moc"
