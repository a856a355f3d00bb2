// The print preview, the print and printer setup dialogs' presets, and printing to a PDF file.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "pdf_probe.hpp"
#include "print/preview_dialog.hpp"
#include "print/printer_presets.hpp"
#include "shell/command_table.hpp"
#include "shell/print_layout.hpp"
#include "shell/profile_file.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

// Drives the print preview, print and page setup dialogs of a running program and checks the
// settings they leave, the preview's pixels, and the page and picture sizes read back from PDF
// files written by print_window_picture. Each dialog test registers a test::when_modal handler
// before triggering the command. The handler only records values, and the comparisons run after
// trigger() returns. init runs before every test, so each starts without the profile file and
// inside the temporary start folder.
constexpr Rgb picture_colour{10, 20, 30};

// Lets expected colours compare directly with pixels read from the preview, which come back as
// QColor.
QColor colour_of(Rgb c) {
    return QColor(c.red, c.green, c.blue);
}

// Reads the whole file as raw bytes for the PDF probe; a file that does not open gives an empty
// string, because both stream iterators are then at the end at once.
std::string read_all(const QString& path) {
    std::ifstream file(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What the preview showed after one change.
struct PreviewLook {
    // The stored print.image_dpi, the combo's text, and two pixels on the sketch's diagonal: the
    // last one still inside the picture and the first one on the paper beyond it.
    int dpi = 0;
    QString combo_text;
    QColor last_picture_pixel, first_paper_pixel;
};

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT

private slots:
    // Removes the profile file so settings kept by an earlier test are not picked up, and makes
    // start_folder_ the current directory.
    void init() {
        QFile::remove(profile_path());
        QDir::setCurrent(start_folder_.path());
    }

    // One inch of picture covers 17.8 preview pixels: 300 pixels at 150 dpi are 35 of them, at 600
    // dpi 8. The list, the typed number and the orientation all redraw the sketch.
    void preview_scale_follows_the_resolution() {
        // A 300 x 300 picture in one colour, so any preview pixel inside its area must equal
        // picture_colour.
        test::RunningProgram p(300, 300);
        p.window().view().picture().fill(picture_colour.red, picture_colour.green, picture_colour.blue);
        struct Case {
            int dpi, covered;
        };
        // covered is the picture's preview width, truncated. At 150 dpi, 300 pixels are 2 inches,
        // 2 x 17.8 = 35.6, giving 35. At 600 dpi it is 0.5 x 17.8 = 8.9, giving 8. At 300 dpi,
        // 17.8 gives 17. At 3200 dpi, 0.09375 x 17.8 = 1.67, giving 1.
        const Case cases[] = {{150, 35}, {600, 8}, {300, 17}, {3200, 1}};
        std::vector<PreviewLook> looks;
        QString dialog_name, paper_name;
        QColor portrait_frame, landscape_frame, landscape_band;
        int typed_dpi = 0, refused_dpi = 0, typed_off_list_dpi = 0, chosen_again_dpi = 0;
        QString refused_text;
        test::when_modal([&](QDialog& d) {
            dialog_name = d.objectName();
            auto* combo = test::child<QComboBox>(d, dialog209::resolution);
            auto* preview = test::child<QWidget>(d, dialog209::preview);
            // Without either child the dialog is rejected so trigger() still returns; looks then
            // stays empty and the size comparison below fails.
            if (!combo || !preview) return d.reject();
            for (const Case& c : cases) {
                combo->setCurrentIndex(index_of_resolution(c.dpi));
                // For 150 dpi the pixel at (34, 34) must still be picture and the one at (35, 35)
                // already paper.
                looks.push_back({p.app.state().print.image_dpi, combo->currentText(),
                                 test::face_pixel(*preview, c.covered - 1, c.covered - 1),
                                 test::face_pixel(*preview, c.covered, c.covered)});
            }
            paper_name = test::child<QLabel>(d, dialog209::paper_name)->text();
            // The A3 sketch is 207 x 294 in portrait, so x 207 lies on its frame. In landscape it
            // becomes 294 x 207, so (294, 207) is on the frame and y 250 lies past the 207-high
            // paper, in the band.
            portrait_frame = test::face_pixel(*preview, 207, 100);  // A3: 207 x 294
            test::click(d, dialog209::landscape);
            landscape_frame = test::face_pixel(*preview, 294, 207);
            landscape_band = test::face_pixel(*preview, 100, 250);
            // 72 is accepted and stored. The following "0" and "abc" must both be refused, leaving
            // image_dpi and the combo's text at 72.
            combo->lineEdit()->setText(QStringLiteral("72"));
            test::click(d, dialog209::take_typed_dpi);
            typed_dpi = p.app.state().print.image_dpi;
            combo->lineEdit()->setText(QStringLiteral("0"));
            test::click(d, dialog209::take_typed_dpi);
            combo->lineEdit()->setText(QStringLiteral("abc"));
            test::click(d, dialog209::take_typed_dpi);
            refused_dpi = p.app.state().print.image_dpi;
            refused_text = combo->currentText();
            // Back to a list entry after a typed number that is not in the list.
            combo->lineEdit()->setText(QStringLiteral("123"));
            test::click(d, dialog209::take_typed_dpi);
            typed_off_list_dpi = p.app.state().print.image_dpi;
            // A list choice made after an off-list typed value must still be stored.
            combo->setCurrentIndex(index_of_resolution(3200));
            chosen_again_dpi = p.app.state().print.image_dpi;
            // Ends the preview with button "2" so trigger() returns.
            test::click(d, "2");
        });
        p.app.main_frame()->action(cmd::print_preview)->trigger();

        QCOMPARE(dialog_name, QStringLiteral("dialog209"));
        QCOMPARE(looks.size(), std::size(cases));
        for (std::size_t i = 0; i < looks.size(); ++i) {
            QCOMPARE(looks[i].dpi, cases[i].dpi);
            QCOMPARE(looks[i].combo_text, QString::number(cases[i].dpi));
            QCOMPARE(looks[i].last_picture_pixel, colour_of(picture_colour));
            QCOMPARE(looks[i].first_paper_pixel, colour_of(preview_paper));
        }
        QCOMPARE(paper_name, QStringLiteral("A3"));
        QCOMPARE(portrait_frame, colour_of(preview_frame));
        QCOMPARE(landscape_frame, colour_of(preview_frame));
        QCOMPARE(landscape_band, colour_of(preview_band));
        QCOMPARE(typed_dpi, 72);
        QCOMPARE(refused_dpi, 72);
        QCOMPARE(refused_text, QStringLiteral("72"));
        QCOMPARE(typed_off_list_dpi, 123);
        QCOMPARE(chosen_again_dpi, 3200);
        // The choices are kept for the next preview and print.
        QCOMPARE(p.app.state().print.orientation, PrintOrientation::landscape);
    }

    // "印刷" in the preview opens the print dialog with the kept paper, orientation and quality;
    // cancelling it keeps the settings as they were.
    void preview_print_opens_the_preset_print_dialog() {
        test::RunningProgram p(40, 30);
        // The settings are changed before the preview opens, so the print dialog can only show A4,
        // landscape and 600 if it is preset from them.
        PrintSettings& settings = p.app.state().print;
        settings.paper_size = paper_code::a4;
        settings.orientation = PrintOrientation::landscape;
        settings.print_quality = 600;
        bool print_dialog = false;
        QPageSize::PageSizeId page = QPageSize::Custom;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        int resolution = 0;
        test::when_modal([&](QDialog& preview) {
            // Registered inside the preview's handler, so it answers the dialog that button "1"
            // opens from within the preview.
            test::when_modal([&](QDialog& d) {
                if (auto* dialog = qobject_cast<QPrintDialog*>(&d)) {
                    print_dialog = true;
                    page = dialog->printer()->pageLayout().pageSize().id();
                    orientation = dialog->printer()->pageLayout().orientation();
                    resolution = dialog->printer()->resolution();
                    // Changes the printer to portrait and then rejects; the check on
                    // settings.orientation after the run shows that a cancelled dialog writes
                    // nothing back.
                    dialog->printer()->setPageOrientation(QPageLayout::Portrait);
                }
                d.reject();
            });
            test::click(preview, "1");
        });
        p.app.main_frame()->action(cmd::print_preview)->trigger();
        QVERIFY(print_dialog);
        QCOMPARE(page, QPageSize::A4);
        QCOMPARE(orientation, QPageLayout::Landscape);
        QCOMPARE(resolution, 600);
        QCOMPARE(settings.orientation, PrintOrientation::landscape);
    }

    // Printing to a PDF file: the page is the paper, the picture measures pixels / dpi inches
    // (trunc(pixels x 100 / dpi) hundredths, 72 points to the inch).
    void printing_to_a_pdf_gives_the_picture_its_size_in_inches() {
        test::RunningProgram p(300, 200);
        QTemporaryDir folder;
        struct Case {
            int dpi, paper;
            PrintOrientation orientation;
            double page_width, page_height, picture_width, picture_height;
        };
        // The picture is 300 x 200. At 150 dpi: trunc(30000 / 150) = 200 hundredths gives 144
        // points, and trunc(20000 / 150) = 133 gives 95.76. At 600 dpi: 50 gives 36 and 33 gives
        // 23.76. A4 portrait is 595 x 842 points; A3 landscape is 1191 x 842.
        const Case cases[] = {
            {150, paper_code::a4, PrintOrientation::portrait, 595, 842, 144, 95.76},
            {600, paper_code::a3, PrintOrientation::landscape, 1191, 842, 36, 23.76},
        };
        for (const Case& c : cases) {
            const QString path = folder.filePath(QStringLiteral("page%1.pdf").arg(c.dpi));
            // A new printer for each case, writing to its own file, page150.pdf or page600.pdf.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            PrintSettings settings;
            settings.paper_size = c.paper;
            settings.orientation = c.orientation;
            // Puts the case's paper and orientation on the printer through the same preset the
            // dialogs use.
            preset_print_dialog(printer, settings);
            QVERIFY(print_window_picture(printer, p.window().view(), c.dpi));
            const auto page = test::read_pdf_page(read_all(path));
            QVERIFY(page);
            // Page sizes may differ by under a point; the picture size must match to a hundredth,
            // which tells truncated hundredths from an exact division.
            QVERIFY(qAbs(page->width - c.page_width) < 1);
            QVERIFY(qAbs(page->height - c.page_height) < 1);
            QCOMPARE(page->pictures.size(), std::size_t{1});
            const test::PdfPicture& picture = page->pictures[0];
            QCOMPARE(picture.pixels_wide, 300);
            QCOMPARE(picture.pixels_high, 200);
            QVERIFY2(qAbs(picture.width - c.picture_width) < 0.01,
                     qPrintable(QString::number(picture.width)));
            QVERIFY2(qAbs(picture.height - c.picture_height) < 0.01,
                     qPrintable(QString::number(picture.height)));
        }
    }

    // A printer that cannot start and a resolution the program refuses print nothing.
    void failed_prints_report_nothing_done() {
        test::RunningProgram p(30, 20);
        QTemporaryDir folder;
        const QString unwritable = folder.filePath(QStringLiteral("missing/page.pdf"));
        const QString written = folder.filePath(QStringLiteral("page.pdf"));
        struct Case {
            QString path;
            int dpi;
        };
        // The first path lies in a folder that does not exist, so the printer cannot start; dpi 0
        // and 10001 are refused with a writable path.
        const Case cases[] = {{unwritable, 300}, {written, 0}, {written, 10001}};
        for (const Case& c : cases) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(c.path);
            QVERIFY(!print_window_picture(printer, p.window().view(), c.dpi));
        }
        // A refused resolution must not even leave an empty file behind.
        QVERIFY(!QFile::exists(unwritable));
        QVERIFY(!QFile::exists(written));
    }

    // "ﾌﾟﾘﾝﾀの設定" starts with the four kept settings and keeps what the dialog accepted; it is
    // there without an image window too.
    void printer_setup_is_preset_and_kept() {
        test::RunningProgram p(20, 20);
        PrintSettings& settings = p.app.state().print;
        // Expected back in the dialog as QPageSize::JisB5 and QPrinter::GrayScale.
        settings.paper_size = paper_code::b5;
        settings.colour_mode = PrintColourMode::monochrome;
        QPageSize::PageSizeId page = QPageSize::Custom;
        QPrinter::ColorMode colour = QPrinter::Color;
        bool setup_dialog = false;
        test::when_modal([&](QDialog& d) {
            if (auto* dialog = qobject_cast<QPageSetupDialog*>(&d)) {
                setup_dialog = true;
                page = dialog->printer()->pageLayout().pageSize().id();
                colour = dialog->printer()->colorMode();
            }
            d.reject();
        });
        QAction* setup = p.app.main_frame()->action(cmd::print_setup);
        // With all image windows closed, the short wait lets pending events run before the
        // action's enabled state is checked.
        p.app.main_frame()->mdi_area()->closeAllSubWindows();
        QTest::qWait(50);
        QVERIFY(setup->isEnabled());
        setup->trigger();
        QVERIFY(setup_dialog);
        QCOMPARE(page, QPageSize::JisB5);
        QCOMPARE(colour, QPrinter::GrayScale);
        // Rejecting the dialog keeps the paper as it was.
        QCOMPARE(settings.paper_size, paper_code::b5);

        // Second run: the user's landscape choice is accepted and must be stored, while the paper
        // and colour mode stay unchanged.
        test::when_modal([&](QDialog& d) {
            // The orientation as the user picks it in Qt's own page setup form.
            if (auto* landscape = d.findChild<QRadioButton*>(QStringLiteral("landscape"))) landscape->click();
            d.accept();
        });
        setup->trigger();
        QCOMPARE(settings.orientation, PrintOrientation::landscape);
        QCOMPARE(settings.paper_size, paper_code::b5);
        QCOMPARE(settings.colour_mode, PrintColourMode::monochrome);
    }

private:
    // Made the current directory by init; it lives as long as the test object.
    QTemporaryDir start_folder_;
};

// Builds the application object and runs every private slot of PrintTest in turn.
QTEST_MAIN(PrintTest)
#include "print_test.moc"
