#pragma once
#include <QDialog>

class QButtonGroup;
class QCheckBox;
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
    QString file_name;
    int raw_channel_count = 4;
    QString work_path;
    QString data_path;
};

// Dialog 152: size, origin and background of a new picture, and the two folders.
class CMySize1 : public QDialog {
    Q_OBJECT
public:
    CMySize1(const ImageSizeAnswer& start, QWidget* parent = nullptr);
    // After exec(): the fields, with width and height back at 640 x 480 when cancelled.
    ImageSizeAnswer answer() const;

    static constexpr int min_side = 1;
    static constexpr int max_side = 10000;

public slots:
    void accept() override;

private:
    void add_preset(QGridLayout* grid, int id, int w, int h, int row, int column);
    void set_size(int w, int h);

    QLineEdit* width_edit_;
    QLineEdit* height_edit_;
    QLineEdit* origin_x_edit_;
    QLineEdit* origin_y_edit_;
    QButtonGroup* background_;
    QCheckBox* headerless_;
    QLineEdit* file_name_edit_;
    QLineEdit* raw_channels_edit_;
    QLineEdit* work_path_edit_;
    QLineEdit* data_path_edit_;
};

}  // namespace tav::app
