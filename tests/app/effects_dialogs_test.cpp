// Glimwork and the tone dialog driven from the menus as a user drives them.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "effects/glimwork_dialog.hpp"
#include "effects/tone_dialog.hpp"
#include "effects/tone_paint_panel.hpp"
#include "image/image_window.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/profile_file.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

// Presses "OK" on the confirmation that the dialog's own OK or cancel brings up.
void confirm_next() {
    test::when_modal_named(QStringLiteral("dialog149"), [](QDialog& d) { test::click(d, "1"); });
}

}  // namespace

class EffectsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QFile::remove(profile_path());
        QDir::setCurrent(start_folder_.path());
    }

    // A blur across a coloured edge, run and handed to the layer with "OK"; the kind is
    // remembered for the next opening.
    void glimwork_ok_hands_the_result_to_the_layer() {
        test::RunningProgram p(64, 48);
        RgbaBuffer& layer = p.window().layer()->pixels;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 32; ++x) std::fill_n(layer.at(x, y), 3, std::uint8_t{0});
        const std::vector<std::uint8_t> before = layer.bytes;
        test::when_modal([](QDialog& d) {
            d.findChild<QComboBox*>(QString::number(dialog201::kind_combo))->setCurrentIndex(7);
            d.findChild<QComboBox*>(QString::number(dialog201::mode_combo))->setCurrentIndex(3);
            const char* params[] = {"2", "0", "8", "0"};  // sideways at angle 0, strength 8
            for (int i = 0; i < 4; ++i)
                test::type_into(d, dialog201::param1 + i, QString::fromUtf8(params[i]));
            test::click(d, dialog201::run_button);
            confirm_next();
            test::click(d, "1");
        });
        p.app.main_frame()->action(cmd::glimwork)->trigger();
        QVERIFY(layer.bytes != before);
        // The edge at x = 32 is blurred: a pixel beside it is neither black nor white.
        const int grey = layer.at(31, 20)[0];
        QVERIFY2(grey > 0 && grey < 255, qPrintable(QString::number(grey)));
        QCOMPARE(p.app.state().glimwork.remembered.kind, 7);
    }

    void glimwork_cancel_leaves_the_layer() {
        test::RunningProgram p(40, 30);
        const std::vector<std::uint8_t> before = p.window().layer()->pixels.bytes;
        test::when_modal([](QDialog& d) {
            test::click(d, dialog201::preset1);
            test::click(d, dialog201::run_button);
            confirm_next();
            test::click(d, "2");
        });
        p.app.main_frame()->action(cmd::glimwork)->trigger();
        QCOMPARE(p.window().layer()->pixels.bytes, before);
    }

    // Set 3 shown as tone: the window takes the dialog's table and shows tones; the tone paint
    // panel comes up.
    void tone_dialog_ok_shows_the_window_as_tone() {
        test::RunningProgram p(40, 30);
        test::when_modal([](QDialog& d) {
            test::click(d, dialog208::show_tone);
            test::click(d, dialog208::set_buttons[2]);
            test::click(d, "1");
        });
        p.app.main_frame()->action(cmd::tone)->trigger();
        const ToneEngine& tones = p.app.state().layer_table.tones;
        QVERIFY(tones.ready);
        QCOMPARE(tones.switches.set, 3);
        QCOMPARE(p.window().view().tone_display, 2);
        QVERIFY(p.window().view().tone_table == tones.table8);
        auto* panel = p.app.main_frame()->findChild<CToneDlg2*>();
        QVERIFY(panel && panel->isVisible());
    }

    // "トーン変換" turns the layer's grey into the tone's black and white pixels.
    void tone_conversion_changes_the_layer() {
        test::RunningProgram p(40, 30);
        RgbaBuffer& layer = p.window().layer()->pixels;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) std::fill_n(layer.at(x, y), 3, static_cast<std::uint8_t>(6 * x));
        test::when_modal([](QDialog& d) {
            test::click(d, dialog208::convert);
            test::click(d, dialog208::completion);  // off: the cells stay black or white
            test::click(d, "1");
        });
        p.app.main_frame()->action(cmd::tone)->trigger();
        int black = 0, white = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const int v = layer.at(x, y)[0];
                black += v == 0;
                white += v == 255;
            }
        QVERIFY2(black > 100 && white > 100, qPrintable(QStringLiteral("%1 %2").arg(black).arg(white)));
        QCOMPARE(p.app.state().layer_table.tones.switches.mode_request, -1);
    }

private:
    QTemporaryDir start_folder_;
};

QTEST_MAIN(EffectsDialogsTest)
#include "effects_dialogs_test.moc"
