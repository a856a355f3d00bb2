// The curve dialog, the correction panel, prism and binarise driven as a user drives them.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include "brush/main_control_panel.hpp"
#include "effects/correction_tables_panel.hpp"
#include "effects/curve_editor.hpp"
#include "effects/prism_dialog.hpp"
#include "image/image_window.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/profile_file.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

// Sets R, G and B of every four-byte pixel and leaves alpha as it was.
void fill_rgb(RgbaBuffer& pixels, std::uint8_t value) {
    for (std::size_t i = 0; i < pixels.bytes.size(); i += 4) std::fill_n(&pixels.bytes[i], 3, value);
}

// A press, one move with the button held and a release, in the widget's coordinates.
void drag(QWidget& widget, QPoint from, QPoint to) {
    QTest::mousePress(&widget, Qt::LeftButton, {}, from);
    // The move is built by hand so that it reports the left button as held during the drag.
    QMouseEvent move(QEvent::MouseMove, to, widget.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&widget, &move);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, to);
}

}  // namespace

class CorrectionTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts without a profile file and in an empty temporary folder, so settings and
    // files left by another test cannot change its result.
    void init() {
        QFile::remove(profile_path());
        QDir::setCurrent(start_folder_.path());
    }

    // The red curve's middle point dragged up brightens red only; RESET on a changed red curve
    // gives back the identity, so OK leaves the layer as it was.
    void curve_dialog_maps_the_layer_by_what_the_mouse_drew() {
        test::RunningProgram p(40, 30);
        RgbaBuffer& layer = p.window().layer()->pixels;
        fill_rgb(layer, 128);
        test::when_modal([](QDialog& d) {
            QWidget* display = test::child<QWidget>(d, dialog179::display);
            // The display's y is 255 minus the value. The point at 128 is lifted to y 40, which is
            // value 215, and the label must show it.
            drag(*display, {128, 255 - 128}, {128, 40});
            QCOMPARE(test::child<QLabel>(d, dialog179::mapped_text)->text(), QString::fromUtf8("変値 215"));
            test::click(d, "1");
        });
        p.app.main_frame()->action(cmd::colour_correction)->trigger();
        QVERIFY2(layer.at(5, 5)[0] > 200, qPrintable(QString::number(layer.at(5, 5)[0])));
        // Only red is mapped: green stays 128, and alpha stays 0 as fill_rgb left it.
        QCOMPARE(layer.at(5, 5)[1], std::uint8_t{128});
        QCOMPARE(layer.at(5, 5)[3], std::uint8_t{0});

        // The snapshot is taken after the first correction, so the bytes match only if the reset
        // brings back the identity exactly.
        const std::vector<std::uint8_t> before = layer.bytes;
        test::when_modal([](QDialog& d) {
            test::click(d, dialog179::reset);
            test::click(d, "1");
        });
        p.app.main_frame()->action(cmd::colour_correction)->trigger();
        QCOMPARE(layer.bytes, before);
    }

    // "P2" for "合成色補正", then "合成状態の更新": the base layer, which has the option, is graded in
    // the composite; the opaque upper layer over its left half, which has not, is not.
    void correction_panel_preset_grades_only_the_corrected_layer() {
        test::RunningProgram p(120, 90);
        ImageWindow& base = p.window();
        fill_rgb(base.layer()->pixels, 128);
        // The handler is registered before file_new is triggered, because that command's dialog is
        // modal and this handler answers it.
        test::when_modal([](QDialog& d) {
            test::click(d, dialog152::black);
            test::click(d, "1");
        });
        p.app.main_frame()->action(cmd::file_new)->trigger();
        ImageWindow& upper = p.window();
        RgbaBuffer& top = upper.layer()->pixels;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 60; ++x) {
                std::fill_n(top.at(x, y), 3, std::uint8_t{128});
                top.at(x, y)[3] = 255;
            }
        // Only the base layer carries the correction option, and the upper layer covers columns 0
        // .. 59 opaquely.
        base.layer()->colour_correct = 1;
        p.app.set_compositing(true);
        QCOMPARE(base.view().picture().get_pixel(10, 10), (Rgb{128, 128, 128}));

        test::click(*p.app.tool_panel(), dialog131::correction_button);
        CCoreDlg1* panel = p.app.correction_panel();
        QVERIFY(panel && panel->isVisible());
        // Each click names the control one past the given id; preset1 + 1 is the entry the comment
        // above calls P2.
        test::click(*panel, dialog183::mode_composite_density + 1);
        test::click(*panel, dialog183::preset1 + 1);
        test::click(*panel, dialog183::refresh_composite);
        const CompositeCorrection& tables = p.app.state().composite_correction;
        const Rgb graded{tables.colour[128][0], tables.colour[128][1], tables.colour[128][2]};
        // This rules out a preset that maps 128 to itself, which would let both comparisons below
        // pass without any grading.
        QVERIFY(graded != (Rgb{128, 128, 128}));
        // Column 100 shows the base alone and so the graded grey; column 10 shows the upper layer,
        // which stays 128.
        QCOMPARE(base.view().picture().get_pixel(100, 10), graded);
        QCOMPARE(base.view().picture().get_pixel(10, 10), (Rgb{128, 128, 128}));
    }

    // Red dragged 5 to the right in the test area: a black line's red part moves by 5 pixels.
    void prism_moves_the_red_plane_by_the_drag() {
        test::RunningProgram p(40, 30);
        RgbaBuffer& layer = p.window().layer()->pixels;
        // Draws a black line at column 20, setting colour only; the checks below expect the
        // layer's starting red elsewhere to be 255.
        for (int y = 0; y < 30; ++y) std::fill_n(layer.at(20, y), 3, std::uint8_t{0});
        test::when_modal([](QDialog& d) {
            drag(*test::child<QWidget>(d, dialog177::test_screen), {100, 100}, {105, 100});
            QCOMPARE(test::child<QLabel>(d, dialog177::label_red)->text(), QString("x:5 y:0"));
            test::click(d, "1");
        });
        p.app.main_frame()->action(cmd::prism)->trigger();
        const std::uint8_t* moved = layer.at(25, 10);
        const std::uint8_t* left = layer.at(20, 10);
        // With red moved right by 5, column 25 takes the line's red 0 and keeps green 255, while
        // column 20 gets red 255 from column 15 and keeps the line's green 0.
        QCOMPARE((std::array{moved[0], moved[1], left[0], left[1]}),
                 (std::array<std::uint8_t, 4>{0, 255, 255, 0}));
        // Offset 0 belongs to the red plane and is saved in the program state.
        QCOMPARE(p.app.state().correction.prism.offsets[0], (PrismOffset{5, 0}));
    }

    void binarise_leaves_only_black_and_white() {
        test::RunningProgram p(64, 8);
        RgbaBuffer& layer = p.window().layer()->pixels;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 64; ++x) {
                // Colour and alpha both ramp 0, 4, ... 252 across the 64 columns.
                std::fill_n(layer.at(x, y), 3, static_cast<std::uint8_t>(x * 4));
                layer.at(x, y)[3] = static_cast<std::uint8_t>(x * 4);
            }
        // The density acts as the threshold: x 31 (124) must turn 0 and x 32 (128) must turn 255,
        // and alpha is binarised along with the colour.
        p.app.state().brush.density = 128;
        p.app.main_frame()->action(cmd::binarise)->trigger();
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t want = x * 4 < 128 ? 0 : 255;
            QCOMPARE((std::array{layer.at(x, 3)[0], layer.at(x, 3)[2], layer.at(x, 3)[3]}),
                     (std::array{want, want, want}));
        }
    }

private:
    QTemporaryDir start_folder_;
};

QTEST_MAIN(CorrectionTest)
#include "correction_test.moc"
