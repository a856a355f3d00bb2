/*
 * Checks saving and opening pictures, the raw RGB and RAW files with their IPR size file, ALP
 * alpha files, clipboard copy and paste into a new window, start-up from the command line, dropped
 * files and the recent file list kept in the profile. Most slots start a Program over a fresh
 * temporary folder and call FileCommands directly or trigger menu actions on the main frame. Every
 * dialog these calls raise is answered by a handler armed with test::when_modal before the call;
 * handlers armed inside other handlers answer dialogs that open in turn. init resets the profile,
 * current folder, clipboard and folder before each slot, so nothing carries between tests.
 */
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cstring>
#include <fstream>

#include "codecs/picture_codec.hpp"
#include "image/file_commands.hpp"
#include "image/image_size_dialog.hpp"
#include "image/image_window.hpp"
#include "image/ipr_file.hpp"
#include "image/window_render.hpp"
#include "layers/layer_creation.hpp"
#include "layers/layer_panel.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/ok_dialog.hpp"
#include "shell/profile_file.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

// Starts the program with one window of the given size.
struct Program : test::RunningProgram {
    // Defaults to 23 x 17, the size the title checks expect.
    explicit Program(int width = 23, int height = 17) : RunningProgram(width, height) {}
    FileCommands& files() { return app.files(); }
    int window_count() { return app.main_frame()->image_window_count(); }
};

// Every pixel different, alpha included (with fully transparent and fully opaque ones).
void paint_pattern(ImageWindow& w) {
    // Channel values depend on x and y, so a swapped or lost channel shows up. Pixel (3, 2) gets
    // 33, 26, 6. Alpha is 0 in column 0, 255 in column 1 and x * 17 + y * 3 cut to 8 bits
    // elsewhere, for example 34 at (2, 0). refresh(true) then rebuilds the displayed picture.
    RgbaBuffer& px = w.layer()->pixels;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            std::uint8_t* p = px.at(x, y);
            p[0] = static_cast<std::uint8_t>(x * 11);
            p[1] = static_cast<std::uint8_t>(y * 13);
            p[2] = static_cast<std::uint8_t>(x * y);
            p[3] = static_cast<std::uint8_t>(x == 0 ? 0 : x == 1 ? 255 : x * 17 + y * 3);
        }
    w.refresh(true);
}

// Takes the text of a standard message box when the dialog is one. Otherwise it reads the
// program's dialog149 message label, and gives an empty string when there is no such label.
QString dialog_text(QDialog& d) {
    if (auto* box = qobject_cast<QMessageBox*>(&d)) return box->text();
    auto* label = test::child<QLabel>(d, dialog149::message);
    return label ? label->text() : QString();
}

// Gives an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString layer_needed = QStringLiteral(
    "アルファデータを読み書きするには、\nレイヤーが必要です。\nメニュー ＞ レイヤー操作 ＞ WIN >> LAYER "
    "を、\n実行してください。");
const QString alpha_question = QStringLiteral(
    "アルファマスクデータを保存しますか？\n保存する場合は、\n「 メニュー -> ファイル -> ALPセーブ "
    "」で、\n保存します。");

}  // namespace

class FilesTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        QFile::remove(profile_path());
        QDir::setCurrent(start_folder_.path());
        QGuiApplication::clipboard()->clear();
        // Replacing the pointer deletes the previous slot's folder, so each test writes into an
        // empty folder.
        folder_ = std::make_unique<QTemporaryDir>();
    }

    // Data for the test below; the upper-case row expects the extension to be recognised whatever
    // its case.
    void lossless_pictures_round_trip_with_alpha_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("png") << "pic.png";
        QTest::newRow("bmp") << "pic.bmp";
        QTest::newRow("upper case BMP") << "PIC.BMP";
    }
    void lossless_pictures_round_trip_with_alpha() {
        QFETCH(QString, name);
        Program p;
        ImageWindow& w = p.window();
        paint_pattern(w);
        const QString path = folder_->filePath(name);
        QVERIFY(p.files().save_picture(w, path));
        // Saving fixed all channels, took the file's name and folder and asks about the alpha next.
        QCOMPARE(w.view().undo_buffer.bytes, w.layer()->pixels.bytes);
        QCOMPARE(QString::fromStdString(w.view().file_path), path);
        QVERIFY(w.windowTitle().startsWith(name + "        -(RGB)-  23 x 17"));
        QCOMPARE(QString::fromStdString(w.layer()->file_name), name + "      ");
        // The work path becomes the saved file's folder with a trailing slash, and an alpha
        // question is now pending for the window.
        QCOMPARE(QString::fromStdString(p.app.state().work_path), folder_->path() + "/");
        QVERIFY(w.view().ask_alpha_save);

        ImageWindow* opened = p.files().open_picture(path);
        QVERIFY(opened);
        QVERIFY(opened != &w);
        QCOMPARE(opened->view().width, 23);
        // The reopened layer matches byte for byte, alpha included.
        QCOMPARE(opened->layer()->pixels.bytes, w.layer()->pixels.bytes);
        QCOMPARE(opened->view().undo_buffer.bytes, w.layer()->pixels.bytes);
        // At (3, 2) the pattern gives 3 * 11 = 33, 2 * 13 = 26 and 3 * 2 = 6.
        QCOMPARE(opened->view().picture().get_pixel(3, 2), (Rgb{33, 26, 6}));
        QCOMPARE(QString::fromStdString(opened->view().file_name), name + "      ");
    }

    void pictures_cut_short_do_not_decode_data() {
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("24-bit rows") << QImage::Format_RGB32;
        QTest::newRow("4-bit palette rows") << QImage::Format_Indexed8;
    }
    void pictures_cut_short_do_not_decode() {
        QFETCH(QImage::Format, format);
        QImage picture(9, 6, format);
        if (format == QImage::Format_Indexed8) picture.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 0)});
        picture.fill(1);
        const QString path = folder_->filePath("cut.bmp");
        QVERIFY(picture.save(path, "BMP"));

        RgbaBuffer decoded;
        QCOMPARE(codecs::decode_picture(path, decoded), codecs::DecodeResult::decoded);
        // A valid header (and palette) and half of the rows.
        const qint64 palette_bytes = format == QImage::Format_Indexed8 ? 2 * 4 : 0;
        // Takes the 54-byte BMP header and the palette, two 4-byte entries, away from the file
        // size and divides by the 6 rows. Cutting 3 rows leaves half of the pixel data.
        const qint64 row_bytes = (QFileInfo(path).size() - 54 - palette_bytes) / 6;
        QVERIFY(QFile::resize(path, QFileInfo(path).size() - 3 * row_bytes));
        QCOMPARE(codecs::decode_picture(path, decoded), codecs::DecodeResult::failed);

        // The program says so and opens a blank picture in its place, never the file's part.
        Program p;
        bool told = false;
        // Records whether the message names the file, then closes the message.
        test::when_modal([&told](QDialog& d) {
            told = dialog_text(d).contains(QStringLiteral("cut.bmp"));
            d.accept();
        });
        ImageWindow* opened = p.files().open_picture(path);
        QVERIFY(told);
        QVERIFY(opened);
        // The blank window has no file path, so saving it cannot overwrite the broken file.
        QVERIFY(opened->view().file_path.empty());
        for (int y = 0; y < opened->view().height; ++y)
            for (int x = 0; x < opened->view().width; ++x)
                QCOMPARE(opened->view().picture().get_pixel(x, y), (Rgb{255, 255, 255}));
    }

    void only_regular_files_are_decoded() {
        const QString fifo = folder_->filePath("fifo.bmp");
        // A named pipe and a folder both have to fail before any data is read from them.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        RgbaBuffer decoded;
        QCOMPARE(codecs::decode_picture(fifo, decoded), codecs::DecodeResult::failed);
        QCOMPARE(codecs::decode_picture(folder_->path(), decoded), codecs::DecodeResult::failed);
    }

    void jpg_is_written_without_alpha() {
        Program p;
        paint_pattern(p.window());
        const QString path = folder_->filePath("pic.jpg");
        QVERIFY(p.files().save_picture(p.window(), path));
        // A JPEG file begins with the bytes FF D8.
        QCOMPARE(file_bytes(path).left(2), QByteArray("\xff\xd8"));
        ImageWindow* opened = p.files().open_picture(path);
        QVERIFY(opened);
        // Column 0 was painted with alpha 0, yet the reopened JPEG gives 255 there.
        QCOMPARE(opened->layer()->pixels.at(0, 0)[3], std::uint8_t{255});
    }

    void save_that_writes_nothing_says_so_and_keeps_the_old_file_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cause");  // the message's second line
        const QString extension =
            QStringLiteral("ファイル名の拡張子を .bmp .png .jpg のどれかにしてください。");
        QTest::newRow("unknown extension") << "pic.xyz" << extension;
        QTest::newRow("no extension") << "pic" << extension;
        QTest::newRow("missing folder") << "missing/pic.png" << QStringLiteral("フォルダが見つかりません。");
        QTest::newRow("a folder of that name")
            << "taken.bmp" << QStringLiteral("同じ名前のフォルダがあります。");
    }
    void save_that_writes_nothing_says_so_and_keeps_the_old_file() {
        QFETCH(QString, name);
        QFETCH(QString, cause);
        Program p;
        ImageWindow& w = p.window();
        const QString path = folder_->filePath(name);
        // A folder of the same name is made first, so the open below fails and no "old" data is
        // written.
        if (name == "taken.bmp") QVERIFY(QDir(folder_->path()).mkdir(name));
        {
            QFile old(path);
            // Writes "old" wherever a file can be created, so the test can show that a failed save
            // leaves it untouched.
            if (old.open(QIODevice::WriteOnly)) old.write("old");
        }
        const QByteArray before = file_bytes(path);
        const QString title = w.windowTitle();
        QString told;
        test::when_modal([&told](QDialog& d) {
            told = dialog_text(d);
            d.accept();
        });
        QVERIFY(!p.files().save_picture(w, path));
        // The message is a fixed first line followed by the cause given by the row.
        QCOMPARE(told, QStringLiteral("保存できませんでした。\n") + cause);
        QCOMPARE(file_bytes(path), before);
        QCOMPARE(w.windowTitle(), title);
        QVERIFY(!w.view().ask_alpha_save);
        // Expects one file when an old one was written and none otherwise; a folder named
        // taken.bmp is not counted.
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files).size(), before.isEmpty() ? 0 : 1);
    }

    void save_command_rewrites_the_window_file_without_asking() {
        Program p;
        ImageWindow& w = p.window();
        const QString path = folder_->filePath("again.png");
        QVERIFY(p.files().save_picture(w, path));
        paint_pattern(w);
        // No handler is armed, so any dialog here would block; the save has to write to the
        // window's path without one.
        p.app.main_frame()->action(cmd::file_save)->trigger();
        ImageWindow* opened = p.files().open_picture(path);
        QVERIFY(opened);
        QCOMPARE(opened->layer()->pixels.bytes, w.layer()->pixels.bytes);
    }

    void save_as_asks_about_the_alpha_once_and_ok_saves_the_alp() {
        Program p;
        ImageWindow& w = p.window();
        paint_pattern(w);
        const QString png = folder_->filePath("q.png");
        const QString alp = folder_->filePath("q.ALP");
        auto choose = [](const QString& path) {
            return [path](QDialog& chooser) {
                auto* files = qobject_cast<QFileDialog*>(&chooser);
                QVERIFY(files);
                QCOMPARE(files->objectName(), QString("file_dialog"));
                files->selectFile(path);
                QMetaObject::invokeMethod(files, "accept");
            };
        };
        bool asked = false;
        // The handlers nest in the order the dialogs appear: the save chooser first, then the
        // alpha question, then a second chooser for the ALP path. Each handler is armed inside the
        // one before, ahead of the click that opens the next dialog.
        test::when_modal([&](QDialog& save_dialog) {
            test::when_modal([&](QDialog& d) {
                asked =
                    d.objectName() == "dialog149" && dialog_text(d) == alpha_question &&
                    test::child<QLabel>(d, dialog149::question)->text() == QStringLiteral("よろしいですか？");
                test::when_modal(choose(alp));
                test::click(d, "1");
            });
            choose(png)(save_dialog);
        });
        p.app.main_frame()->action(cmd::file_save_as)->trigger();
        // Waits in the event loop until the question has been seen and the ALP file written.
        QTRY_VERIFY(asked);
        QTRY_VERIFY(QFile::exists(alp));
        QVERIFY(QFile::exists(png));
        QVERIFY(!w.view().ask_alpha_save);
        const QByteArray alpha = file_bytes(alp);
        // The ALP file holds one alpha byte per pixel: 23 * 17 = 391. Byte 5 * 23 + 1 is pixel (1,
        // 5), which lies in the opaque column 1.
        QCOMPARE(alpha.size(), 23 * 17);
        QCOMPARE(std::uint8_t(alpha[5 * 23 + 1]), std::uint8_t{255});
        QVERIFY(QFile::exists(folder_->filePath("q.IPR")));
        // No handler is armed here, so a second alpha question would block the test.
        p.app.window_activated(w);  // asked once only: a second question would block here

        // A save without a dialog asks when the window is next activated; cancel saves nothing.
        p.app.main_frame()->action(cmd::file_save)->trigger();
        // A save made without a dialog leaves the question pending for the next activation.
        // Answering "2" clears it and writes no ALP.
        QVERIFY(w.view().ask_alpha_save);
        QFile::remove(alp);
        test::when_modal([](QDialog& d) { test::click(d, "2"); });
        p.app.window_activated(w);
        QVERIFY(!w.view().ask_alpha_save);
        QVERIFY(!QFile::exists(alp));
    }

    void raw_files_round_trip_through_the_probing_size_dialog_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QString>("layer_name");
        // An RGB save writes ALP, IPR and RGB files and keeps the extension in the layer name. A
        // RAW save writes IPR and RAW files and names the layer "r".
        QTest::newRow("RGB") << "r.RGB" << QStringList{"r.ALP", "r.IPR", "r.RGB"} << "r.RGB";
        QTest::newRow("RAW") << "r.RAW" << QStringList{"r.IPR", "r.RAW"} << "r";
    }
    void raw_files_round_trip_through_the_probing_size_dialog() {
        QFETCH(QString, name);
        QFETCH(QStringList, written);
        QFETCH(QString, layer_name);
        Program p(12, 9);
        ImageWindow& w = p.window();
        paint_pattern(w);
        const QString path = folder_->filePath(name);
        QVERIFY(p.files().save_raw_files(w, path));
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), written);
        // Layer, title and path are renamed together, so that Ctrl+S finds the file again.
        QCOMPARE(QString::fromStdString(w.layer()->file_name), layer_name);
        QVERIFY2(w.windowTitle().startsWith(layer_name + "  -(RGB)-  12 x 9"), qPrintable(w.windowTitle()));
        QCOMPARE(QString::fromStdString(w.view().file_path), path);
        // XORing every byte with 0x5a changes all of them, so the file written by Ctrl+S must
        // differ from the first save.
        for (std::size_t i = 0; i < w.layer()->pixels.bytes.size(); ++i) w.layer()->pixels.bytes[i] ^= 0x5a;
        bool asked = false;
        test::when_modal([&asked](QDialog& d) {
            asked = true;
            d.reject();
        });
        test::press_shortcut(*p.app.main_frame(), Qt::Key_S, Qt::ControlModifier);
        // The wait gives any dialog time to appear; none may.
        QTest::qWait(50);
        QVERIFY(!asked);
        const QByteArray colour = file_bytes(path);
        // RAW stores 4 bytes per pixel and RGB 3, so 12 * 9 pixels give 432 or 324 bytes.
        QCOMPARE(colour.size(), 12 * 9 * (name.endsWith("RAW") ? 4 : 3));
        QCOMPARE(std::uint8_t(colour[0]), w.layer()->pixels.bytes[0]);
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), written);

        QString width, height, shown_name;
        Qt::CheckState box = Qt::Unchecked;
        // Reads the size dialog as it opens. Width, height and name come prefilled from the IPR
        // file, and headerless is checked.
        test::when_modal([&](QDialog& d) {
            width = test::child<QLineEdit>(d, dialog152::width)->text();
            height = test::child<QLineEdit>(d, dialog152::height)->text();
            shown_name = test::child<QLineEdit>(d, dialog152::file_name)->text();
            box = test::child<QCheckBox>(d, dialog152::headerless)->checkState();
            test::click(d, "1");
        });
        ImageWindow* loaded = p.files().load_raw_file(path);
        QCOMPARE(width, QString("12"));
        QCOMPARE(height, QString("9"));
        QCOMPARE(shown_name, name);
        QCOMPARE(box, Qt::Checked);
        QVERIFY(loaded);
        QCOMPARE(loaded->layer()->pixels.bytes, w.layer()->pixels.bytes);
        QCOMPARE(QString::fromStdString(loaded->view().file_path), path);
        QVERIFY(loaded->windowTitle().startsWith(name + "  -(RGB)-"));
    }

    void alpha_files_need_a_layer_and_load_back() {
        Program p(8, 6);
        ImageWindow& w = p.window();
        paint_pattern(w);
        const std::vector<std::uint8_t> painted = w.layer()->pixels.bytes;
        const QString path = folder_->filePath("a.ALP");
        QVERIFY(p.files().save_alpha_file(w, path));
        // Overwrites every alpha byte, at offset 3 and then every fourth byte, with 9; loading the
        // ALP file must bring back the painted values.
        for (std::size_t i = 3; i < w.layer()->pixels.bytes.size(); i += 4) w.layer()->pixels.bytes[i] = 9;
        QVERIFY(p.files().load_alpha_file(w, path));
        QCOMPARE(w.layer()->pixels.bytes, painted);

        // With layer 1 removed the window has no layer, so loading alpha is refused with the
        // layer_needed message.
        remove_layer(p.app.state().layer_table, 1);
        QVERIFY(!w.layer());
        QString told;
        test::when_modal([&told](QDialog& d) {
            told = d.objectName() + ":" + dialog_text(d);
            test::click(d, "1");
        });
        QVERIFY(!p.files().load_alpha_file(w, path));
        QCOMPARE(told, "dialog149:" + layer_needed);
    }

    void clipboard_copy_and_new_window_round_trip() {
        Program p(9, 7);
        ImageWindow& w = p.window();
        paint_pattern(w);
        CMainFrame& frame = *p.app.main_frame();
        // init cleared the clipboard, so paste-new starts disabled and is enabled once copy has
        // run.
        QVERIFY(!frame.action(cmd::edit_paste_new)->isEnabled());
        frame.action(cmd::edit_copy)->trigger();
        QVERIFY(frame.action(cmd::edit_paste_new)->isEnabled());
        frame.action(cmd::edit_paste_new)->trigger();
        QCOMPARE(p.window_count(), 2);
        ImageWindow& pasted = p.window();
        QVERIFY(&pasted != &w);
        QCOMPARE(pasted.view().width, 9);
        QCOMPARE(pasted.view().origin_x, 0);
        QCOMPARE(pasted.layer()->pixels.bytes, w.layer()->pixels.bytes);

        // The copy takes the drafter's range, cut to the picture.
        DrafterState& d = p.app.state().drafter;
        // The range (2, 1) to (6, 20) is cut to the 9 x 7 picture. That leaves width 6 - 2 = 4 and
        // height 7 - 1 = 6.
        d.last_range_start = {2, 1};
        d.last_range_end = {6, 20};
        frame.action(cmd::edit_copy)->trigger();
        frame.action(cmd::edit_paste_new)->trigger();
        QCOMPARE(p.window_count(), 3);
        QCOMPARE(p.window().view().width, 4);
        QCOMPARE(p.window().view().height, 6);
        // Compares 16 bytes, the first four pixels of the pasted row 0, with row 1 of the source
        // from x = 2.
        QCOMPARE(std::memcmp(p.window().layer()->pixels.at(0, 0), pasted.layer()->pixels.at(2, 1), 16), 0);

        // Eight layers refuse a further window with no dialog, but the status bar says why.
        while (!p.app.state().layer_table.full())
            p.app.create_image_window({WindowSource::new_data, 4, 4, 0, 0});
        const int before = p.window_count();
        frame.action(cmd::edit_paste_new)->trigger();
        QCOMPARE(p.window_count(), before);
        QVERIFY(frame.findChild<QLabel*>("pane_message")->text().contains(QStringLiteral("８枚")));

        // With text on the clipboard, paste-new is disabled, stays disabled after refresh_menus,
        // and new_from_clipboard fails.
        QGuiApplication::clipboard()->setText("words");
        QVERIFY(!frame.action(cmd::edit_paste_new)->isEnabled());
        frame.refresh_menus();  // the frame's own enabling does not override the clipboard
        QVERIFY(!frame.action(cmd::edit_paste_new)->isEnabled());
        QVERIFY(!p.files().new_from_clipboard());
        QCOMPARE(p.window_count(), before);
    }

    void command_line_picture_opens_without_the_start_dialog() {
        QImage image(30, 20, QImage::Format_RGBA8888);
        image.fill(QColor(10, 20, 30, 40));
        const QString path = folder_->filePath("cmd line.png");
        QVERIFY(image.save(path));
        CTav0App app;
        test::ModalWatch watch;
        // The path contains a space and is passed in quotes. ModalWatch records any dialog shown,
        // and none may appear.
        QVERIFY(app.init_instance("\"" + path + "\""));
        watch.timer.stop();
        QVERIFY(!watch.shown);
        QCOMPARE(app.main_frame()->image_window_count(), 1);
        ImageWindow* w = app.main_frame()->active_image_window();
        QCOMPARE(w->view().width, 30);
        // The alpha of 40 survives. The file name is padded, and both the work path and the new
        // image size come from the picture.
        QCOMPARE(w->layer()->pixels.at(29, 19)[3], std::uint8_t{40});
        QCOMPARE(QString::fromStdString(w->view().file_name), QString("cmd line.png      "));
        QCOMPARE(QString::fromStdString(app.state().work_path), folder_->path() + "/");
        QCOMPARE(app.state().new_image_size, (ImageSize{30, 20}));
    }

    void command_line_picture_that_cannot_be_read_is_reported_and_does_not_size_the_canvas() {
        const QString path = folder_->filePath("broken.png");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        CTav0App app;
        QString told;
        QString start_dialog;
        // A message about the broken file comes first. Its handler then arms the start size
        // dialog, which is answered with 50 x 40.
        test::when_modal([&](QDialog& message) {
            told = dialog_text(message);
            message.accept();
            // Then the start of a program without a picture: the size dialog decides.
            test::when_modal([&](QDialog& d) {
                start_dialog = d.objectName();
                test::type_into(d, dialog152::width, "50");
                test::type_into(d, dialog152::height, "40");
                test::click(d, "1");
            });
        });
        QVERIFY(app.init_instance("\"" + path + "\""));
        QVERIFY2(told.startsWith(QStringLiteral("画像ファイル「broken.png」を読み込めませんでした。")),
                 qPrintable(told));
        QVERIFY(!start_dialog.isEmpty());
        QCOMPARE(app.main_frame()->image_window_count(), 1);
        // Size and canvas width come from the typed 50 x 40, never from the unreadable file.
        QCOMPARE(app.state().new_image_size, (ImageSize{50, 40}));
        QCOMPARE(app.state().layer_table.canvas_width, 50);
        QVERIFY(app.main_frame()->active_image_window()->view().file_path.empty());
    }

    void saving_renames_the_layer_row_at_once() {
        Program p;
        ImageWindow& w = p.window();
        QWidget* row_face = p.app.layer_panel()->findChild<QWidget*>(QString::number(dialog133::face));
        QVERIFY(row_face && row_face->isVisible());
        // The wait lets the panel's own delayed repaint finish, so it is not counted as caused by
        // the save.
        QTest::qWait(700);  // the panel's own delayed repaint is over
        struct PaintCounter : QObject {
            int paints = 0;
            // Counts paint events on the row face and returns false, so painting still goes ahead.
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint) ++paints;
                return false;
            }
        } counter;
        row_face->installEventFilter(&counter);
        QVERIFY(p.files().save_picture(w, folder_->filePath("renamed.png")));
        QCOMPARE(QString::fromStdString(w.layer()->file_name), QString("renamed.png      "));
        QTRY_VERIFY(counter.paints > 0);
        counter.paints = 0;
        QVERIFY(p.files().save_raw_files(w, folder_->filePath("renamed.RGB")));
        QCOMPARE(QString::fromStdString(w.layer()->file_name), QString("renamed.RGB"));
        QTRY_VERIFY(counter.paints > 0);
        row_face->removeEventFilter(&counter);
    }

    void command_line_raw_file_is_offered_in_the_start_dialog() {
        const std::string base = folder_->filePath("scan").toStdString();
        {
            // Writes a 20-byte IPR header for a 3 x 2 picture and a RAW file of 6 bytes. The
            // dialog offers 4 channels; typing 1 makes each byte one grey pixel, so pixel (1, 1)
            // is byte 4, 0x50, shown as grey and stored as alpha.
            const auto ipr = format_ipr({3, 2, 0, 0});
            std::ofstream(base + ".IPR", std::ios::binary)
                .write(reinterpret_cast<const char*>(ipr.data()), 20);
            std::ofstream(base + ".RAW", std::ios::binary) << std::string("\x10\x20\x30\x40\x50\x60", 6);
        }
        CTav0App app;
        test::when_modal([](QDialog& d) {
            QCOMPARE(test::child<QLineEdit>(d, dialog152::width)->text(), QString("3"));
            QCOMPARE(test::child<QLineEdit>(d, dialog152::file_name)->text(), QString("scan.RAW"));
            QCOMPARE(test::child<QLineEdit>(d, dialog152::raw_channels)->text(), QString("4"));
            QCOMPARE(test::child<QCheckBox>(d, dialog152::headerless)->checkState(), Qt::Checked);
            test::type_into(d, dialog152::raw_channels, "1");
            test::click(d, "1");
        });
        QVERIFY(app.init_instance(QString::fromStdString(base + ".RAW")));
        ImageWindow* w = app.main_frame()->active_image_window();
        QVERIFY(w);
        QCOMPARE(w->view().picture().get_pixel(1, 1), (Rgb{0x50, 0x50, 0x50}));
        QCOMPARE(w->layer()->pixels.at(1, 1)[3], std::uint8_t{0x50});
    }

    void size_dialog_probes_typed_names_and_takes_folders_at_once() {
        const std::string ipr_path = folder_->filePath("probe.IPR").toStdString();
        const auto ipr = format_ipr({77, 55, 0, 0});
        std::ofstream(ipr_path, std::ios::binary).write(reinterpret_cast<const char*>(ipr.data()), 20);
        Program p;
        const QString folder = folder_->path();
        QString size_after_found;
        Qt::CheckState found = Qt::Unchecked, missing = Qt::Unchecked, clicked = Qt::Unchecked;
        test::when_modal([&](QDialog& d) {
            auto* work = test::child<QLineEdit>(d, dialog152::work_path);
            work->clear();
            // Typing the folder into the work path and then the name makes the dialog find
            // probe.IPR. It checks headerless and fills in 77 x 55.
            QTest::keyClicks(work, folder);
            auto* name = test::child<QLineEdit>(d, dialog152::file_name);
            QTest::keyClicks(name, "probe.RAW");
            found = test::child<QCheckBox>(d, dialog152::headerless)->checkState();
            size_after_found = test::child<QLineEdit>(d, dialog152::width)->text() + "x" +
                               test::child<QLineEdit>(d, dialog152::height)->text();
            // One backspace leaves "probe.RA", which matches no file, and the box turns grey.
            // Clicking it then gives checked. "2" cancels the dialog.
            QTest::keyClick(name, Qt::Key_Backspace);
            missing = test::child<QCheckBox>(d, dialog152::headerless)->checkState();
            test::click(d, dialog152::headerless);
            clicked = test::child<QCheckBox>(d, dialog152::headerless)->checkState();
            test::click(d, "2");
        });
        p.app.main_frame()->action(cmd::file_new)->trigger();
        QCOMPARE(found, Qt::Checked);
        QCOMPARE(size_after_found, QString("77x55"));
        QCOMPARE(missing, Qt::PartiallyChecked);
        QCOMPARE(clicked, Qt::Checked);
        // Even after the cancel, the typed folder becomes the work path and the current folder;
        // canonicalPath allows for links in the temporary path.
        QCOMPARE(QString::fromStdString(p.app.state().work_path), folder + "/");
        QCOMPARE(QDir::currentPath(), QDir(folder).canonicalPath());
        QCOMPARE(p.window_count(), 1);
    }

    void dropped_files_open_and_undecodable_ones_give_a_blank_window() {
        Program p(40, 30);
        QImage image(5, 4, QImage::Format_RGBA8888);
        image.fill(QColor(1, 2, 3, 4));
        const QString good = folder_->filePath("drop.png");
        QVERIFY(image.save(good));
        const QString bad = folder_->filePath("bad.png");
        {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(good), QUrl::fromLocalFile(bad)});
        CMainFrame& frame = *p.app.main_frame();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(&frame, &enter);
        // The frame has to accept the drag before the drop is sent.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QString told;
        test::when_modal([&told](QDialog& d) {
            told = dialog_text(d);
            d.accept();
        });
        QApplication::sendEvent(&frame, &drop);
        QCOMPARE(p.window_count(), 3);
        QVERIFY2(told.startsWith(QStringLiteral("画像ファイル「bad.png」を読み込めませんでした。")),
                 qPrintable(told));
        const QList<QMdiSubWindow*> subs = frame.mdi_area()->subWindowList();
        // The sub-windows are listed in creation order: the start window, the dropped picture,
        // then the blank one.
        auto* dropped = qobject_cast<ImageWindow*>(subs[1]->widget());
        QCOMPARE(dropped->view().width, 5);
        QCOMPARE(dropped->layer()->pixels.at(4, 3)[3], std::uint8_t{4});
        // The blank window is new data, not the file: saving it cannot overwrite that file.
        auto* blank = qobject_cast<ImageWindow*>(subs[2]->widget());
        // The blank window is 40 x 30, the size of the program's starting picture, and has no file
        // path.
        QCOMPARE(blank->view().width, 40);
        QCOMPARE(blank->view().height, 30);
        QVERIFY(blank->view().file_path.empty());
    }

    void recent_files_are_listed_kept_in_the_profile_and_reopened() {
        const QString first = folder_->filePath("one.png");
        const QString second = folder_->filePath("two.bmp");
        {
            Program p;
            QVERIFY(p.files().save_picture(p.window(), first));
            QVERIFY(p.files().save_picture(p.window(), second));
            // Saving one.png again moves it to the top. The list keeps two entries, named "cmd"
            // plus the command id, with texts "&1 " and "&2 " before the paths.
            QVERIFY(p.files().save_picture(p.window(), first));  // moves up, not twice
            CMainFrame& frame = *p.app.main_frame();
            QCOMPARE(frame.action(cmd::recent_file_first)->text(), "&1 " + first);
            auto* entry2 = frame.findChild<QAction*>(QStringLiteral("cmd%1").arg(cmd::recent_file_first + 1));
            QVERIFY(entry2);
            QCOMPARE(entry2->text(), "&2 " + second);
            QVERIFY(!frame.findChild<QAction*>(QStringLiteral("cmd%1").arg(cmd::recent_file_first + 2)));
            // shutdown writes the profile. It is read back under the section "Recent File List",
            // keys File1 and File2.
            p.app.shutdown();
        }
        const IniDocument profile = read_profile(profile_path());
        QCOMPARE(QString::fromStdString(profile.get("Recent File List", "File1").value_or("")), first);
        QCOMPARE(QString::fromStdString(profile.get("Recent File List", "File2").value_or("")), second);

        QFile::remove(first);
        Program again;
        CMainFrame& frame = *again.app.main_frame();
        QCOMPARE(frame.action(cmd::recent_file_first)->text(), "&1 " + first);
        // A vanished file is dropped from the list, with a word to the user.
        bool told = false;
        test::when_modal([&told](QDialog& d) {
            told = true;
            d.accept();
        });
        // one.png was removed, so the entry brings up a message, opens nothing and drops out, and
        // two.bmp moves up to become the first entry.
        frame.action(cmd::recent_file_first)->trigger();
        QVERIFY(told);
        QCOMPARE(again.window_count(), 1);
        QCOMPARE(frame.action(cmd::recent_file_first)->text(), "&1 " + second);
        frame.action(cmd::recent_file_first)->trigger();
        QCOMPARE(again.window_count(), 2);
        QCOMPARE(again.window().view().file_name, std::string("two.bmp      "));
        QCOMPARE(again.files().recent_files().paths(), QStringList{second});
    }

private:
    QTemporaryDir start_folder_;
    // A new folder is made by init for each test, unlike start_folder_, which lasts for the whole
    // test object.
    std::unique_ptr<QTemporaryDir> folder_;
};

QTEST_MAIN(FilesTest)
#include "files_test.moc"
