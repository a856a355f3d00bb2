#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include "brush/custom_brushes.hpp"
#include "image/image_window.hpp"
#include "image/window_render.hpp"
#include "layers/composite.hpp"
#include "layers/layer_list_dialog.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"
#include "ui_driver.hpp"

using namespace tav;
using namespace tav::app;

namespace {

// Every pixel of every layer different, alpha included.
void paint_pattern(ImageWindow& w, int seed) {
    RgbaBuffer& px = w.layer()->pixels;
    for (int y = 0; y < px.height; ++y)
        for (int x = 0; x < px.width; ++x) {
            std::uint8_t* p = px.at(x, y);
            p[0] = static_cast<std::uint8_t>(x * 11 + seed);
            p[1] = static_cast<std::uint8_t>(y * 13 + seed * 7);
            p[2] = static_cast<std::uint8_t>(x * y + seed);
            p[3] = static_cast<std::uint8_t>(x == 0 ? 0 : x == 1 ? 255 : x * 17 + y * 3 + seed);
        }
    w.view().undo_buffer = px;
    w.refresh(true);
}

// Three layers of different sizes, places and options, compositing on.
struct ThreeLayers : test::RunningProgram {
    ThreeLayers() : RunningProgram(24, 18) {
        app.create_image_window({WindowSource::new_data, 10, 7, 3, 4});
        app.create_image_window({WindowSource::new_data, 5, 9, -2, 6});
        for (int k = 1; k <= 3; ++k) paint_pattern(*app.window_of_layer(table().order_ids[k]), k * 40);
        table().layer_at(2)->composite_mode = to_int(CompositeMode::white_add);
        table().layer_at(3)->density = 99;
        app.state().custom_brushes.records[4][8] = 42;
        app.set_compositing(true);
    }
};

void age_file(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(1000), QFileDevice::FileModificationTime));
}

QStringList files_in(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Accepts the next file dialog with `path`, then hands the dialog after it to `next`.
void choose_file(const QString& path, std::function<void(QDialog&)> next = {}) {
    test::when_modal([path, next](QDialog& d) {
        auto* files = qobject_cast<QFileDialog*>(&d);
        QVERIFY(files);
        files->selectFile(path);
        if (next) test::when_modal(next, 199);  // after this dialog has gone
        QMetaObject::invokeMethod(files, "accept");
    });
}

}  // namespace

class LayerListTest : public QObject {
    Q_OBJECT

private slots:
    void init() { folder_ = std::make_unique<QTemporaryDir>(); }

    // The one-step save, then a start with the list on the command line: every layer comes back
    // bit for bit with its place and options, and so does the composite.
    void setup_save_and_command_line_load_restore_everything() {
        const QString list = folder_->filePath("scene.LLT");
        RgbaBuffer composite;
        std::vector<RgbaBuffer> pixels;
        {
            ThreeLayers first;
            QVERIFY(first.app.save_layer_setup(list));
            QCOMPARE(files_in(folder_->path()),
                     (QStringList{"newdata1.png", "newdata2.png", "newdata3.png", "scene.LLT"}));
            for (int k = 1; k <= 3; ++k) pixels.push_back(first.table().layer_at(k)->pixels);
            composite = first.table().composite;
            QCOMPARE(QString::fromStdString(first.window().view().file_path),
                     folder_->filePath("newdata3.png"));
        }
        CTav0App again;
        const QString kept_work = QDir::currentPath();
        test::ModalWatch watch;
        QVERIFY(again.init_instance(list));
        watch.timer.stop();
        QVERIFY(!watch.shown);
        LayerTable& table = again.state().layer_table;
        QCOMPARE(table.count(), 3);
        QCOMPARE(table.composite_on, 1);
        QCOMPARE(table.layer_at(2)->composite_mode, to_int(CompositeMode::white_add));
        QCOMPARE(table.layer_at(3)->density, 99);
        QCOMPARE((std::array{table.layer_at(2)->origin_x, table.layer_at(2)->origin_y}), (std::array{3, 4}));
        QCOMPARE((std::array{table.layer_at(3)->origin_x, table.layer_at(3)->origin_y}), (std::array{-2, 6}));
        for (int k = 1; k <= 3; ++k)
            QVERIFY2(table.layer_at(k)->pixels.bytes == pixels[k - 1].bytes, "layer pixels");
        QVERIFY(table.composite.bytes == composite.bytes);
        QCOMPARE(int(again.state().custom_brushes.records[4][8]), 42);
        QCOMPARE(again.main_frame()->image_window_count(), 3);
        QCOMPARE(QDir::currentPath(), kept_work);  // the work folder is left as it was
        QCOMPARE(again.state().layer_list_path, list.toStdString());
    }

    // Saving again with nothing changed rewrites only the list; a changed layer is written again.
    void setup_save_writes_only_changed_pictures() {
        const QString list = folder_->filePath("s.LLT");
        ThreeLayers program;
        QVERIFY(program.app.save_layer_setup(list));
        const QString first = folder_->filePath("newdata1.png");
        const QString second = folder_->filePath("newdata2.png");
        QFile::remove(first);  // a missing picture is written again too
        age_file(second);
        program.table().layer_at(3)->pixels.at(0, 0)[0] ^= 1;
        age_file(folder_->filePath("newdata3.png"));
        QVERIFY(program.app.save_layer_setup(list));
        QVERIFY(QFileInfo::exists(first));
        QCOMPARE(QFileInfo(second).lastModified().toSecsSinceEpoch(), 1000);
        QVERIFY(QFileInfo(folder_->filePath("newdata3.png")).lastModified().toSecsSinceEpoch() != 1000);
    }

    // A name the list cannot carry refuses the whole save with a message naming the layer.
    void setup_save_refused_writes_nothing() {
        ThreeLayers program;
        program.table().layer_at(2)->file_name = "絵😀";
        QString told;
        test::when_modal([&told](QDialog& d) {
            if (auto* box = qobject_cast<QMessageBox*>(&d)) told = box->text();
            d.accept();
        });
        QVERIFY(!program.app.save_layer_setup(folder_->filePath("x.LLT")));
        QVERIFY(told.contains(QStringLiteral("絵😀")));
        QVERIFY(files_in(folder_->path()).isEmpty());
        QCOMPARE(QString::fromStdString(program.table().layer_at(1)->file_name), QString("newdata1"));
    }

    // The menu commands: save the list, then load it through dialog 175, replacing and appending.
    void menu_save_and_load_with_the_options_dialog() {
        ThreeLayers program;
        QVERIFY(program.app.save_layer_setup(folder_->filePath("base.LLT")));
        CMainFrame& frame = *program.app.main_frame();
        choose_file(folder_->filePath("menu.LLT"));
        frame.action(cmd::save_layer_list)->trigger();
        QVERIFY(QFileInfo::exists(folder_->filePath("menu.LLT")));

        // Appending the same pictures loads nothing new.
        QString options_title;
        choose_file(folder_->filePath("menu.LLT"), [&](QDialog& d) {
            options_title = d.objectName() + " " + d.windowTitle();
            test::click(d, dialog175::append);
            test::click(d, "1");
        });
        frame.action(cmd::load_layer_list)->trigger();
        QCOMPARE(options_title, QStringLiteral("dialog175 レイヤーリストと画像データの読み込み"));
        QCOMPARE(program.table().count(), 3);

        // Replacing (the default) clears the layers first: the three come back as new layers.
        const int first_id = program.table().base_layer_id();
        choose_file(folder_->filePath("menu.LLT"), [](QDialog& d) { test::click(d, "1"); });
        frame.action(cmd::load_layer_list)->trigger();
        QCOMPARE(program.table().count(), 3);
        QVERIFY(program.table().base_layer_id() != first_id);

        // "ｷｬﾝｾﾙ" in the options dialog loads nothing.
        choose_file(folder_->filePath("menu.LLT"), [](QDialog& d) { test::click(d, "2"); });
        frame.action(cmd::load_layer_list)->trigger();
        QCOMPARE(program.table().count(), 3);
        QCOMPARE(QString::fromStdString(program.app.state().work_path), folder_->path() + "/");
    }

    // The export is opaque: a new picture's alpha of 0 does not make a transparent file.
    void export_writes_what_the_window_shows_opaque() {
        test::RunningProgram program(6, 4);
        const QString path = folder_->filePath("shown.png");
        QVERIFY(program.app.export_view(program.window(), path));
        QImage image(path);
        QCOMPARE(image.size(), QSize(6, 4));
        QVERIFY(!image.hasAlphaChannel() || image.pixelColor(3, 2).alpha() == 255);
        QCOMPARE(image.pixelColor(3, 2), QColor(255, 255, 255));
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

QTEST_MAIN(LayerListTest)
#include "layer_list_test.moc"
