// The geometry commands driven from the menus and their dialogs as a user drives them.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "image/image_window.hpp"
#include "operations/layer_turn.hpp"
#include "operations/resize_dialog.hpp"
#include "operations/scroll_dialog.hpp"
#include "operations/wrap_scroll.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/profile_file.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

// Every pixel differs from its neighbours, alpha included.
void fill_numbered(RgbaBuffer& pixels) {
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            std::uint8_t* p = pixels.at(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x * 7 + y);
            p[3] = static_cast<std::uint8_t>(200 - x);
        }
}

void trigger(test::RunningProgram& p, int command) {
    p.app.main_frame()->action(command)->trigger();
}

ImageWindow* make_window(test::RunningProgram& p, int width, int height) {
    return p.app.create_image_window({WindowSource::new_data, width, height, 0, 0});
}

void activate(test::RunningProgram& p, ImageWindow& window) {
    p.app.main_frame()->mdi_area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(window.parentWidget()));
}

}  // namespace

class GeometryTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QFile::remove(profile_path());
        QDir::setCurrent(start_folder_.path());
    }

    // The window is rebuilt at the turned size and shows the turned layer; FIX and UNDO still
    // work on the turned window.
    void right_turn_by_the_menu_rebuilds_the_window() {
        test::RunningProgram p(40, 30);
        RgbaBuffer& layer = p.window().layer()->pixels;
        fill_numbered(layer);
        const RgbaBuffer before = layer;
        trigger(p, cmd::rotate_right_90);
        ImageWindow& w = p.window();
        QCOMPARE(w.view().width, 30);
        QCOMPARE(w.view().height, 40);
        QCOMPARE(w.document().dib.width(), 30);
        QVERIFY(w.layer()->pixels.bytes == turned_quarter_reference(before, QuarterTurn::right).bytes);
        QCOMPARE(p.table().canvas_width, 30);
        QCOMPARE(p.table().canvas_height, 40);
        trigger(p, cmd::rotate_left_90);
        QVERIFY(p.window().layer()->pixels.bytes == before.bytes);
    }

    // A size outside 1..10000 keeps the dialog open; a proportional half size is made, the old
    // window is hidden, and RESIZE取り消し brings it and its layer back.
    void resize_and_its_undo() {
        test::RunningProgram p(40, 30);
        ImageWindow& old_window = p.window();
        fill_numbered(old_window.layer()->pixels);
        const RgbaBuffer before = old_window.layer()->pixels;
        const int old_id = old_window.view().window_id;
        bool refused_zero = false;
        test::when_modal([&refused_zero](QDialog& d) {
            test::type_into(d, dialog190::new_width, QStringLiteral("0"));
            test::click(d, "1");
            refused_zero = d.isVisible();
            auto* width = d.findChild<QLineEdit*>(QString::number(dialog190::new_width));
            width->setText(QStringLiteral("20"));
            emit width->textEdited(width->text());  // as typed: the height follows
            test::click(d, "1");
        });
        trigger(p, cmd::resize);
        QVERIFY(refused_zero);
        ImageWindow& resized = p.window();
        QVERIFY(&resized != &old_window);
        QCOMPARE(resized.view().width, 20);
        QCOMPARE(resized.view().height, 15);
        QCOMPARE(p.table().count(), 1);
        QCOMPARE(p.table().base_layer_id(), resized.view().window_id);
        QVERIFY(!old_window.parentWidget()->isVisible());
        QVERIFY(p.app.main_frame()->action(cmd::undo_resize)->isEnabled());

        trigger(p, cmd::undo_resize);
        QCOMPARE(&p.window(), &old_window);
        QVERIFY(old_window.parentWidget()->isVisible());
        QCOMPARE(p.table().count(), 1);
        QCOMPARE(p.table().base_layer_id(), old_id);
        QVERIFY(p.table().base_layer()->pixels.bytes == before.bytes);
        QCOMPARE(p.table().canvas_width, 40);
        QVERIFY(!p.app.main_frame()->action(cmd::undo_resize)->isEnabled());
    }

    void resize_undo_is_disabled_after_switching_windows() {
        test::RunningProgram p(40, 30);
        ImageWindow* other = make_window(p, 16, 16);
        QVERIFY(other);
        activate(p, *p.app.window_of_layer(p.table().base_layer_id()));
        test::when_modal([](QDialog& d) {
            test::type_into(d, dialog190::new_width, QStringLiteral("10"));
            test::type_into(d, dialog190::new_height, QStringLiteral("10"));
            test::click(d, "1");
        });
        trigger(p, cmd::resize);
        ImageWindow& resized = p.window();
        QCOMPARE(resized.view().width, 10);
        QAction* undo = p.app.main_frame()->action(cmd::undo_resize);
        QVERIFY(undo->isEnabled());
        activate(p, *other);
        QVERIFY(!undo->isEnabled());
        activate(p, resized);
        QVERIFY(undo->isEnabled());
    }

    // The 10 x 10 select layer repeats two and a half times over the 25 x 25 active layer.
    void repeat_copy_tiles_the_select_layer() {
        test::RunningProgram p(10, 10);
        fill_numbered(p.window().layer()->pixels);
        const RgbaBuffer select = p.window().layer()->pixels;
        p.table().select_id = p.table().base_layer_id();
        ImageWindow* active = make_window(p, 25, 25);
        QVERIFY(active);
        trigger(p, cmd::repeat_copy);
        const RgbaBuffer& tiled = active->layer()->pixels;
        for (int y = 0; y < 25; y += 3)
            for (int x = 0; x < 25; x += 4)
                QVERIFY2(std::equal(tiled.at(x, y), tiled.at(x, y) + 4, select.at(x % 10, y % 10)),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }

    // Offsets typed beyond the size in both signs are wrapped; "OK" shifts the layer.
    void scroll_through_the_dialog() {
        test::RunningProgram p(30, 20);
        fill_numbered(p.window().layer()->pixels);
        const RgbaBuffer before = p.window().layer()->pixels;
        test::when_modal([](QDialog& d) {
            test::type_into(d, dialog207::offset_x, QStringLiteral("-35"));
            test::type_into(d, dialog207::offset_y, QStringLiteral("47"));
            test::click(d, "1");
        });
        trigger(p, cmd::scroll);
        QVERIFY(p.window().layer()->pixels.bytes == wrap_shift_reference(before, 25, 7).bytes);
        QCOMPARE(p.app.state().last_scroll.dx, 25);
        QCOMPARE(p.app.state().last_scroll.dy, 7);
    }

    // A drag in the preview moves the picture by the drag distance (one picture pixel per preview
    // pixel for a picture smaller than the preview); the bars follow.
    void scroll_by_dragging_the_preview() {
        test::RunningProgram p(30, 20);
        fill_numbered(p.window().layer()->pixels);
        const RgbaBuffer before = p.window().layer()->pixels;
        int bar_x = -1;
        test::when_modal([&bar_x](QDialog& d) {
            QWidget* preview = test::child<QWidget>(d, dialog207::preview);
            QVERIFY(preview);
            const auto send = [preview](QEvent::Type type, QPointF at, Qt::MouseButton button) {
                QMouseEvent event(type, at, preview->mapToGlobal(at), button, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(preview, &event);
            };
            send(QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
            send(QEvent::MouseMove, {57, 47}, Qt::NoButton);
            bar_x = test::child<QScrollBar>(d, dialog207::bar_x)->value();
            test::click(d, "1");
        });
        trigger(p, cmd::scroll);
        QCOMPARE(bar_x, 7);
        QVERIFY(p.window().layer()->pixels.bytes == wrap_shift_reference(before, 7, -3).bytes);
    }

    // The 32 x 32 square at the range start becomes a new window shown eight times larger;
    // what lies beyond the select layer takes the drawing colour with its density as alpha.
    void crop_opens_the_square_magnified() {
        test::RunningProgram p(40, 30);
        fill_numbered(p.window().layer()->pixels);
        const RgbaBuffer select = p.window().layer()->pixels;
        p.table().select_id = p.table().base_layer_id();
        DrafterState& d = p.app.state().drafter;
        d.last_range_start = {20, 10};
        d.last_range_end = {30, 20};
        BrushSettings& b = p.app.state().brush;
        b.red = 1, b.green = 2, b.blue = 3, b.alpha_density = 40;
        trigger(p, cmd::crop_magnify_32);
        ImageWindow& crop = p.window();
        QCOMPARE(crop.view().width, 32);
        QCOMPARE(crop.view().magnify_factor, 8);
        QCOMPARE(crop.layer()->origin_x, 20);
        QCOMPARE(crop.layer()->origin_y, 10);
        const RgbaBuffer& pixels = crop.layer()->pixels;
        QVERIFY(std::equal(pixels.at(0, 0), pixels.at(0, 0) + 4, select.at(20, 10)));
        QVERIFY(std::equal(pixels.at(19, 19), pixels.at(19, 19) + 4, select.at(39, 29)));
        const std::uint8_t outside[4] = {1, 2, 3, 40};
        QVERIFY(std::equal(pixels.at(20, 5), pixels.at(20, 5) + 4, outside));
    }

    // WIN>>NEW WIN+LAYER cuts the range of the select layer as it is while "新規サイズにリサイズ"
    // is off; with a turn chosen it is scaled and turned into the new size.
    void new_window_layer_from_the_range() {
        test::RunningProgram p(40, 30);
        fill_numbered(p.window().layer()->pixels);
        const RgbaBuffer select = p.window().layer()->pixels;
        p.table().select_id = p.table().base_layer_id();
        DrafterState& d = p.app.state().drafter;
        d.last_range_start = {4, 6};
        d.last_range_end = {14, 11};
        test::when_modal([](QDialog& d) {
            QVERIFY(!test::child<QCheckBox>(d, dialog190::resize_on)->isChecked());
            test::click(d, "1");
        });
        trigger(p, cmd::window_to_new_window_layer);
        ImageWindow& cut = p.window();
        QCOMPARE(cut.view().width, 10);
        QCOMPARE(cut.view().height, 5);
        QCOMPARE(cut.layer()->origin_x, 4);
        QVERIFY(
            std::equal(cut.layer()->pixels.at(9, 4), cut.layer()->pixels.at(9, 4) + 4, select.at(13, 10)));

        test::when_modal([](QDialog& d) {
            test::click(d, dialog190::orientation_radios[1]);  // 90度右回り
            test::type_into(d, dialog190::new_width, QStringLiteral("5"));
            test::type_into(d, dialog190::new_height, QStringLiteral("10"));
            test::click(d, "1");
        });
        activate(p, *p.app.window_of_layer(p.table().base_layer_id()));
        trigger(p, cmd::window_to_new_window_layer);
        const RgbaBuffer& turned = p.window().layer()->pixels;
        QCOMPARE(turned.width, 5);
        QCOMPARE(turned.height, 10);
        // Turned right: the new top row is the old left column read upward.
        QVERIFY(std::equal(turned.at(0, 0), turned.at(0, 0) + 4, select.at(4, 10)));
        QVERIFY(std::equal(turned.at(4, 0), turned.at(4, 0) + 4, select.at(4, 6)));
    }

    // The middle of a pattern canvas twice the pattern's size becomes a new window and layer.
    void pattern_cut_takes_the_middle() {
        test::RunningProgram p(40, 32);
        fill_numbered(p.window().layer()->pixels);
        const RgbaBuffer select = p.window().layer()->pixels;
        p.table().select_id = p.table().active_id = p.table().base_layer_id();
        trigger(p, cmd::pattern_cut);
        ImageWindow& cut = p.window();
        QCOMPARE(cut.view().width, 20);
        QCOMPARE(cut.view().height, 16);
        QCOMPARE(cut.layer()->origin_x, 10);
        QCOMPARE(cut.layer()->origin_y, 8);
        QVERIFY(std::equal(cut.layer()->pixels.at(0, 0), cut.layer()->pixels.at(0, 0) + 4, select.at(10, 8)));
    }

private:
    QTemporaryDir start_folder_;
};

QTEST_MAIN(GeometryTest)
#include "geometry_test.moc"
