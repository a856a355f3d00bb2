// Every menu entry and accelerator against the command table of the two menus.
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "layers/layer_panel.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/profile_file.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

// The ids of the menu entries as the menus show them: every one, or only the enabled ones.
std::set<int> menu_ids(CMainFrame& frame, bool enabled_only) {
    std::set<int> ids;
    for (QAction* top : frame.menuBar()->actions()) {
        if (!top->menu()) continue;
        for (QAction* a : top->menu()->actions()) {
            if (a->isSeparator() || !a->isVisible() || (enabled_only && !a->isEnabled())) continue;
            if (a->objectName().startsWith("cmd")) ids.insert(a->objectName().mid(3).toInt());
        }
    }
    return ids;
}

// Menu 128: what is offered while no image window exists (and the autosave settings, ours).
const std::set<int> menu128 = {57600, 57601, 57637, 32781, 32793, 57606, 57665, 59392,
                               59393, 32806, 32812, 32775, 32795, 57664, 32830};

// Menu 130: every entry of the table, in every menu (57616 stands for the recent-file list).
const std::set<int> menu130 = {
    57600, 57601, 57602, 57603, 57604, 32780, 32785, 32794, 32781, 32786, 32793, 57607, 57609, 57606, 57665,
    57643, 57635, 57634, 57637, 32806, 32812, 59392, 59393, 32807, 32808, 32796, 32797, 32803, 32804, 32805,
    32811, 32813, 32816, 32819, 32799, 32798, 32814, 32820, 32824, 32822, 32771, 32772, 32773, 32782, 32783,
    32776, 32775, 32801, 32800, 32778, 32779, 32795, 32784, 32787, 32818, 32789, 32790, 32792, 32774, 57650,
    57651, 57649, 32815, 57664, 32802, 32791, 32788,
    // ours: the combined layer-list save, the composite export and the autosave settings
    32840, 32841, 32830};

}  // namespace

class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QFile::remove(profile_path());
        QDir::setCurrent(start_folder_.path());
    }

    void menus_follow_the_table_with_and_without_a_window() {
        test::RunningProgram p(40, 30);
        // "クリップボードから新規作成" waits for a picture in the clipboard.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QGuiApplication::clipboard()->setImage(picture);
        CMainFrame& frame = *p.app.main_frame();
        std::set<int> shown = menu_ids(frame, false);
        for (int id : menu130) QVERIFY2(shown.count(id), qPrintable(QString::number(id)));

        // With a window, everything but the entries whose own rule holds them back.
        const std::set<int> held_back = {57635, 32774, 32782, 32813};
        std::set<int> enabled = menu_ids(frame, true);
        for (int id : menu130)
            if (!held_back.count(id) && id != 57616)
                QVERIFY2(enabled.count(id), qPrintable(QString::number(id)));
        for (int id : held_back) QVERIFY2(!enabled.count(id), qPrintable(QString::number(id)));

        // COMPLETE belongs to compositing.
        p.app.layer_panel()->operate_composite_switch();
        QVERIFY(menu_ids(frame, true).count(32782));
        p.app.layer_panel()->operate_composite_switch();

        frame.mdi_area()->closeAllSubWindows();
        QTRY_VERIFY(!frame.active_image_window());
        QCOMPARE(menu_ids(frame, true), menu128);
    }

    // Each accelerator runs its command; a dialog the command opens is cancelled.
    void every_accelerator_reaches_its_command() {
        test::RunningProgram p(40, 30);
        CMainFrame& frame = *p.app.main_frame();
        const struct {
            const char* keys;
            int id;
        } accelerators[] = {{"Ctrl+C", 57634},      {"F6", 57680},           {"Shift+F6", 57681},
                            {"Ctrl+Insert", 57634}, {"Ctrl+F", 32771},       {"Ctrl+N", 57600},
                            {"Ctrl+O", 57601},      {"Ctrl+P", 57607},       {"Ctrl+S", 57603},
                            {"Ctrl+V", 57637},      {"Shift+Insert", 57637}, {"Alt+Backspace", 57643},
                            {"Ctrl+Z", 32772},      {"Ctrl+W", 32783}};
        for (const auto& a : accelerators) {
            const QKeySequence keys(QString::fromUtf8(a.keys));
            QAction* action = frame.action(a.id);
            QVERIFY2(action && action->shortcuts().contains(keys), a.keys);
            QSignalSpy triggered(action, &QAction::triggered);
            test::when_modal([](QDialog& d) { d.reject(); });
            // A key the program ignores makes the frame the active window again (a cancelled
            // dialog leaves none), then the accelerator as the keyboard delivers it.
            test::press_shortcut(frame, Qt::Key_Shift, Qt::NoModifier);
            QTest::keyClick(&p.window(), static_cast<Qt::Key>(keys[0].key()), keys[0].keyboardModifiers());
            QVERIFY2(triggered.count() == 1, a.keys);
            QApplication::processEvents();
        }
        // Cut is offered on its keys but never runs.
        for (const char* keys : {"Shift+Delete", "Ctrl+X"})
            QVERIFY(frame.action(57635)->shortcuts().contains(QKeySequence(QString::fromUtf8(keys))));
        QVERIFY(!frame.action(57635)->isEnabled());
    }

private:
    QTemporaryDir start_folder_;
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
