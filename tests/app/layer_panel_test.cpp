#include "layers/layer_panel.hpp"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QTest>

#include "brush/main_control_panel.hpp"
#include "image/image_window.hpp"
#include "layers/layer_dialogs.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

// The program with one 200 x 150 window, white.
struct Program : test::RunningProgram {
    explicit Program(int width = 200, int height = 150) : RunningProgram(width, height) {}
    CLayerDlg1& panel() { return *app.layer_panel(); }
    QWidget* face() { return panel().findChild<QWidget*>(QString::number(dialog133::face)); }
    QCheckBox* box(int id) { return test::child<QCheckBox>(panel(), id); }
    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(face(), button, {}, QPoint(x, y));
    }
    // A panel button whose confirmation is answered with OK (1) or ｷｬﾝｾﾙ (2); the dialog's
    // message is kept.
    QString operate(int button, const char* answer = "1") {
        auto message = std::make_shared<QString>();
        test::when_modal([answer, message](QDialog& d) {
            if (d.objectName() != "dialog169") return;
            if (auto* text = test::child<QLabel>(d, dialog169::message)) *message = text->text();
            test::click(d, answer);
        });
        test::click(panel(), button);
        QTest::qWait(20);
        return *message;
    }
    void trigger(int id) { app.main_frame()->action(id)->trigger(); }
    // A windowless layer of canvas size, opaque red, made with ADD.
    int add_red_layer() {
        operate(dialog133::add_button);
        CLayer2* layer = table().find_layer_record(table().select_id);
        for (std::size_t i = 0; i < layer->pixels.bytes.size(); i += 4) {
            layer->pixels.bytes[i] = 255;
            layer->pixels.bytes[i + 1] = layer->pixels.bytes[i + 2] = 0;
            layer->pixels.bytes[i + 3] = 255;
        }
        return layer->layer_id;
    }
    std::array<int, 3> composite_at(int x, int y) {
        const std::uint8_t* p = table().composite.at(x, y);
        return {p[0], p[1], p[2]};
    }
};

}  // namespace

class LayerPanelTest : public QObject {
    Q_OBJECT

private slots:
    void panel_exists_at_start_with_its_switches() {
        Program p;
        QCOMPARE(p.panel().objectName(), QString("dialog133"));
        QVERIFY(p.panel().isVisible());
        QCOMPARE(p.box(dialog133::composite_on)->checkState(), Qt::Unchecked);
        QCOMPARE(p.box(dialog133::rgb_paint)->checkState(), Qt::PartiallyChecked);
        QCOMPARE(p.box(dialog133::alpha_paint)->checkState(), Qt::PartiallyChecked);
        QCOMPARE(p.table().count(), 1);
        // The main panel's "L" button hides and shows it.
        test::click(*p.app.tool_panel(), dialog131::layer_button);
        QVERIFY(!p.panel().isVisible());
        test::click(*p.app.tool_panel(), dialog131::layer_button);
        QVERIFY(p.panel().isVisible());
    }

    void digits_step_forward_and_backward() {
        Program p;
        CLayer2& base = *p.table().layer_at(1);
        QCOMPARE(base.mask_mode, to_int(MaskMode::none));
        struct Step {
            int x, y;
            Qt::MouseButton button;
            int mask, composite;
        };
        const Step steps[] = {
            {100, 30, Qt::LeftButton, 1, 0},  {100, 30, Qt::RightButton, 0, 0},
            {100, 5, Qt::RightButton, 2, 0},  // the right button works in the upper half too
            {120, 30, Qt::LeftButton, 2, 1},  {120, 30, Qt::RightButton, 2, 0},
            {120, 30, Qt::RightButton, 2, 4}, {120, 30, Qt::LeftButton, 2, 0},
            {100, 70, Qt::LeftButton, 2, 0},  // a row without a layer
        };
        for (const Step& s : steps) {
            p.press(s.x, s.y, s.button);
            QCOMPARE(base.mask_mode, s.mask);
            QCOMPARE(base.composite_mode, s.composite);
        }
        QCOMPARE(p.table().base_mask_on, 1);
        QCOMPARE(p.table().base_mask_inverted, 1);
    }

    void operations_go_through_the_confirmation() {
        Program p;
        const int base = p.table().order_ids[1];
        QCOMPARE(p.operate(dialog133::add_button, "2"), QString("新規レイヤー作成。"));
        QCOMPARE(p.table().count(), 1);  // cancelled
        p.operate(dialog133::add_button);
        QCOMPARE(p.table().count(), 2);
        const int added = p.table().order_ids[2];
        QCOMPARE(p.table().select_id, added);
        QVERIFY(!p.table().layer_at(2)->has_window());

        QCOMPARE(p.operate(dialog133::insert_button),
                 QString("セレクト画面の手前に、\n新規レイヤーを作ります。"));
        QCOMPARE(p.table().count(), 3);
        QCOMPARE(p.table().order_ids[3], added);  // the new layer went below the select layer
        const int inserted = p.table().order_ids[2];

        // Selecting a row by its upper marker half.
        p.press(100, 45);
        QCOMPARE(p.table().select_id, inserted);
        QCOMPARE(p.table().active_id, base);

        p.press(100, 85);  // the top row
        QCOMPARE(p.table().select_id, added);
        p.operate(dialog133::move_button);  // MOVE: the active base goes just below the select layer
        QCOMPARE((std::vector<int>(p.table().order_ids.begin() + 1, p.table().order_ids.begin() + 4)),
                 (std::vector<int>{inserted, base, added}));
        p.operate(dialog133::exchange_button);  // CHNG: the old active becomes the select layer
        QCOMPARE((std::vector<int>(p.table().order_ids.begin() + 1, p.table().order_ids.begin() + 4)),
                 (std::vector<int>{inserted, added, base}));
        QCOMPARE(p.table().select_id, base);

        // INS below the base is refused; DEL of a windowless base makes the next layer the base.
        p.press(100, 5);
        p.operate(dialog133::insert_button);
        QCOMPARE(p.table().count(), 3);
        QCOMPARE(p.operate(dialog133::remove_button), QString("セレクトしたレイヤーを削除します。"));
        QCOMPARE(p.table().count(), 2);
        QCOMPARE(p.table().order_ids[1], added);
        QCOMPARE(p.table().select_id, added);
        // With the windowed layer as base, DEL of the base does nothing.
        p.operate(
            dialog133::exchange_button);  // select = base's window is active: CHNG makes it the base again
        QCOMPARE(p.table().order_ids[1], base);
        p.press(100, 5);
        p.operate(dialog133::remove_button);
        QCOMPARE(p.table().count(), 2);
    }

    void deleting_and_copying_change_the_composite() {
        Program p;
        const int red = p.add_red_layer();
        p.panel().operate_composite_switch();
        QCOMPARE(p.table().composite_on, 1);
        // The base is white and opaque-free (alpha 0), the red layer fully masked in.
        QCOMPARE(p.composite_at(10, 10), (std::array<int, 3>{255, 0, 0}));
        p.operate(dialog133::remove_button);
        QCOMPARE(p.table().find_layer(red), 0);
        QCOMPARE(p.composite_at(10, 10), (std::array<int, 3>{255, 255, 255}));

        // COPY: the select layer's pixels go into the active (base) layer.
        p.add_red_layer();
        QCOMPARE(p.operate(dialog133::copy_button),
                 QString("レイヤーをコピーします。\nセレクト画面をアクティブ画面にコピー\n（ 左から右 ）"));
        const std::uint8_t* px = p.table().layer_at(1)->pixels.at(199, 149);
        QCOMPARE(int(px[0]), 255);
        QCOMPARE(int(px[1]), 0);
        QCOMPARE(int(px[3]), 255);
    }

    void composite_switch_and_write_enables() {
        Program p;
        struct Click {
            int box;
            int composite, rgb, alpha;
            Qt::CheckState rgb_box, alpha_box;
        };
        const Click clicks[] = {
            {dialog133::rgb_paint, 0, 1, 1, Qt::PartiallyChecked, Qt::PartiallyChecked},  // off: only redrawn
            {dialog133::composite_on, 1, 1, 1, Qt::Checked, Qt::Checked},
            {dialog133::rgb_paint, 1, 0, 1, Qt::Unchecked, Qt::Checked},
            {dialog133::alpha_paint, 1, 1, 0, Qt::Checked,
             Qt::Unchecked},  // alpha off while RGB is off: RGB on
            {dialog133::rgb_paint, 1, 0, 1, Qt::Unchecked, Qt::Checked},  // and the reverse
            {dialog133::composite_on, 0, 0, 1, Qt::PartiallyChecked, Qt::PartiallyChecked},
            {dialog133::alpha_paint, 0, 0, 1, Qt::PartiallyChecked, Qt::PartiallyChecked},
        };
        for (const Click& c : clicks) {
            test::click(p.panel(), c.box);
            QCOMPARE(p.table().composite_on, c.composite);
            QCOMPARE(p.table().rgb_paint, c.rgb);
            QCOMPARE(p.table().alpha_paint, c.alpha);
            QCOMPARE(p.box(dialog133::rgb_paint)->checkState(), c.rgb_box);
            QCOMPARE(p.box(dialog133::alpha_paint)->checkState(), c.alpha_box);
        }
        // With no layer the switch stays off.
        test::when_modal([](QDialog& d) { test::click(d, "1"); });
        p.trigger(cmd::layer_clear);
        QCOMPARE(p.table().count(), 0);
        test::click(p.panel(), dialog133::composite_on);
        QCOMPARE(p.table().composite_on, 0);
        QCOMPARE(p.box(dialog133::composite_on)->checkState(), Qt::Unchecked);
    }

    void thumbnails_textures_pointer_and_complete() {
        Program p;
        ImageWindow& window = *p.app.main_frame()->active_image_window();
        p.press(45, 10);
        QCOMPARE(window.view().display_channel, 2);
        p.press(5, 10);
        QCOMPARE(window.view().display_channel, 1);
        p.press(180, 400, Qt::RightButton);
        QCOMPARE(p.app.state().paper.selected, 4);
        p.press(141, 351);
        QCOMPARE(p.app.state().paper.selected, 0);

        QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), QPointF(20, 20), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(window.viewport(), &move);
        const auto text = [&p](int id) { return test::child<QLabel>(p.panel(), id)->text(); };
        QCOMPARE(text(dialog133::x_text), QString("x:%1").arg(window.view().cursor_x));
        QCOMPARE(text(dialog133::y_text), QString(" y:%1").arg(window.view().cursor_y));

        // COMPLETE copies the composite into the base layer and switches compositing off.
        p.trigger(cmd::complete);  // refused while compositing is off
        QCOMPARE(int(p.table().layer_at(1)->pixels.at(5, 5)[1]), 255);
        p.add_red_layer();
        p.panel().operate_composite_switch();
        p.trigger(cmd::complete);
        QCOMPARE(p.table().composite_on, 0);
        QCOMPARE(int(p.table().layer_at(1)->pixels.at(5, 5)[0]), 255);
        QCOMPARE(int(p.table().layer_at(1)->pixels.at(5, 5)[1]), 0);
        QCOMPARE(p.box(dialog133::rgb_paint)->checkState(), Qt::PartiallyChecked);
    }

    void help_dialog_shows_the_example_pictures() {
        Program p;
        const DataTables& data = p.app.state().data;
        QImage unwritten_rgb, unwritten_alpha;
        test::when_modal([&](QDialog& d) {
            // The plane a row does not write keeps its example: Lay1 as RGB, Lay3 as alpha.
            unwritten_rgb = d.findChild<QWidget*>("demo_alpha_rgb")->grab().toImage();
            unwritten_alpha = d.findChild<QWidget*>("demo_rgb_alpha")->grab().toImage();
            test::click(d, "2");
        });
        test::click(p.panel(), dialog133::help_button);
        QCOMPARE(unwritten_rgb.size(), QSize(40, 40));
        int differ = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const std::uint8_t* rgb = &data.layer_examples[0][3 * (y * 40 + x)];
                const int a = data.layer_examples[2][y * 40 + x];
                differ += unwritten_rgb.pixelColor(x, y) != QColor(rgb[0], rgb[1], rgb[2]);
                differ += unwritten_alpha.pixelColor(x, y) != QColor(a, a, a);
            }
        QCOMPARE(differ, 0);
    }

    void help_dialog_switches_are_taken_over_on_ok() {
        Program p;
        const auto answer = [](int button, const char* close) {
            test::when_modal([button, close](QDialog& d) {
                QCOMPARE(d.objectName(), QString("dialog160"));
                test::click(d, button);
                test::click(d, close);
            });
        };
        answer(dialog160::rgb_off_alpha_on, "2");  // cancelled: nothing changes
        test::click(p.panel(), dialog133::help_button);
        QCOMPARE(p.table().composite_on, 0);
        answer(dialog160::rgb_off_alpha_on, "1");
        test::click(p.panel(), dialog133::help_button);
        QCOMPARE(p.table().composite_on, 1);
        QCOMPARE(p.table().rgb_paint, 0);
        QCOMPARE(p.table().alpha_paint, 1);
        QCOMPARE(p.box(dialog133::rgb_paint)->checkState(), Qt::Unchecked);
        answer(dialog160::rgb_on_alpha_off, "1");
        test::click(p.panel(), dialog133::help_button);
        QCOMPARE(p.table().rgb_paint, 1);
        QCOMPARE(p.table().alpha_paint, 0);
        answer(dialog160::composite_on, "1");  // the dialog's composite box switches it off again
        test::click(p.panel(), dialog133::help_button);
        QCOMPARE(p.table().composite_on, 0);
        QCOMPARE(p.box(dialog133::alpha_paint)->checkState(), Qt::PartiallyChecked);
    }

    void layer_to_win_and_win_to_layer() {
        Program p;
        p.trigger(cmd::layer_to_window);  // the select layer already has a window
        QCOMPARE(p.app.main_frame()->image_window_count(), 1);
        const int added = p.add_red_layer();
        p.table().layer_at(2)->origin_x = 7;
        p.trigger(cmd::layer_to_window);
        QCOMPARE(p.app.main_frame()->image_window_count(), 2);
        ImageWindow* shown = p.app.window_of_layer(added);
        QVERIFY(shown);
        QCOMPARE(shown->view().origin_x, 7);
        QVERIFY(p.table().find_layer_record(added)->has_window());
        QCOMPARE(int(shown->view().picture().get_pixel(3, 3).red), 255);
        QCOMPARE(int(shown->view().undo_buffer.at(3, 3)[3]), 255);
        QCOMPARE(p.table().draw_offset_x, 7);

        // After LAYER CLR the window is no layer; WIN>>LAYER makes it one again under a new id.
        test::when_modal([](QDialog& d) { test::click(d, "1"); });
        p.trigger(cmd::layer_clear);
        QCOMPARE(p.table().count(), 0);
        ImageWindow& active = *p.app.main_frame()->active_image_window();
        const int old_id = active.view().window_id;
        // A window without a layer still takes strokes, on its picture alone.
        QTest::mousePress(active.viewport(), Qt::LeftButton, {}, QPoint(30, 30));
        QMouseEvent drag(QEvent::MouseMove, QPointF(60, 40), QPointF(60, 40), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(active.viewport(), &drag);
        QTest::mouseRelease(active.viewport(), Qt::LeftButton, {}, QPoint(60, 40));
        p.trigger(cmd::window_to_layer);
        QCOMPARE(p.table().count(), 1);
        QVERIFY(active.view().window_id != old_id);
        QCOMPARE(p.table().order_ids[1], active.view().window_id);
        QCOMPARE(p.table().select_id, active.view().window_id);
        // On a window that is a layer it cuts the drafter range into a windowless layer.
        p.trigger(cmd::window_to_layer);
        QCOMPARE(p.table().count(), 2);
        QVERIFY(!p.table().layer_at(2)->has_window());
    }
};

QTEST_MAIN(LayerPanelTest)
#include "layer_panel_test.moc"
