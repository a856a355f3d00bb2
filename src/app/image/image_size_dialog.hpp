#pragma once
#include <QCheckBox>
#include <QDialog>
#include <functional>

class QButtonGroup;
class QLineEdit;
class QGridLayout;

namespace tav::app {

// What the image size dialog hands back.
struct ImageSizeAnswer {
    int width = 640;
    int height = 480;
    int origin_x = 0;
    int origin_y = 0;
    int background_kind = 1;  // 1 white, 2 black, 3 current colour
    Qt::CheckState headerless_load = Qt::PartiallyChecked;
    // In: a headerless file was chosen to be loaded (start-up or "RGB/ALP/RAWロード").
    bool headerless_pending = false;
    QString file_name;
    // In: the pending file. Out: the file the name field names, which a ticked box loads.
    QString file_path;
    int raw_channel_count = 4;
    QString work_path;
    QString data_path;
};

// The folder fields take effect while they are edited.
struct ImageSizeHooks {
    std::function<void(const QString&)> work_path_edited;
    std::function<void(const QString&)> data_path_edited;
};

// The 3-state box of the headerless load: grey only when a probe found nothing; a click
// switches between ticked and not ticked.
class HeaderlessCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override;
};

// Control ids of dialog 152, the new picture; each control's objectName is its id.
namespace dialog152 {
inline constexpr int width = 1075;
inline constexpr int height = 1076;
inline constexpr int size_640x480 = 1078;
inline constexpr int size_800x600 = 1079;
inline constexpr int size_1024x1536 = 1080;
inline constexpr int size_1600x2400 = 1081;
inline constexpr int size_3000x4200 = 1082;
inline constexpr int size_6000x8400 = 1089;
inline constexpr int origin_x = 1084;
inline constexpr int origin_y = 1085;
inline constexpr int white = 1063;
inline constexpr int black = 1086;
inline constexpr int current_colour = 1087;
inline constexpr int headerless = 1044;
inline constexpr int file_name = 1083;
inline constexpr int raw_channels = 1095;
inline constexpr int work_path = 1102;
inline constexpr int data_path = 1101;
}  // namespace dialog152

// Dialog 152: size, origin and background of a new picture, and the two folders.
class CMySize1 : public QDialog {
    Q_OBJECT
public:
    CMySize1(const ImageSizeAnswer& start, QWidget* parent = nullptr, ImageSizeHooks hooks = {});
    // After exec(): the fields, with width and height back at 640 x 480 when cancelled.
    ImageSizeAnswer answer() const;

    static constexpr int min_side = 1;
    static constexpr int max_side = 10000;

public slots:
    void accept() override;

private:
    void add_preset(QGridLayout* grid, int id, int w, int h, int row, int column);
    void set_size(int w, int h);
    // Probes a file for a headerless load: ticked and sized when its ".IPR" was found, grey when
    // nothing was recognised (ticked anyway when `pending`, unless it is a standard picture).
    void probe(const QString& path, bool pending);
    // The file the name field names: a name without a folder lies beside the pending file, or in
    // the work folder.
    QString named_path() const;
    void warn_unusable_ipr(const QString& path);

    ImageSizeHooks hooks_;
    QString pending_path_;
    bool name_edited_ = false;
    QString warned_path_;
    QLineEdit* width_edit_;
    QLineEdit* height_edit_;
    QLineEdit* origin_x_edit_;
    QLineEdit* origin_y_edit_;
    QButtonGroup* background_;
    HeaderlessCheckBox* headerless_;
    QLineEdit* file_name_edit_;
    QLineEdit* raw_channels_edit_;
    QLineEdit* work_path_edit_;
    QLineEdit* data_path_edit_;
};

}  // namespace tav::app
