#pragma once
#include <QDialog>

class QButtonGroup;
class QCheckBox;

namespace tav::app {

// Dialog 195: which bytes FIX, UNDO or CHANGE moves. channels() is 1 RGB, 2 alpha, 3 both.
class CFixdlg1 : public QDialog {
    Q_OBJECT
public:
    enum class Command { fix, undo, change };
    CFixdlg1(Command command, QWidget* parent = nullptr);
    int channels() const;

private:
    QButtonGroup* choice_;
};

// Dialog 176: which channels go between the RGB and alpha planes, and whether inverted.
class CTrans1 : public QDialog {
    Q_OBJECT
public:
    enum class Direction { rgb_to_alpha, alpha_to_rgb };
    struct Options {
        bool red = true, green = true, blue = true, invert = false;
    };
    CTrans1(Direction direction, const Options& start, QWidget* parent = nullptr);
    Options options() const;

private:
    void keep_one_checked(QCheckBox* clicked);
    QCheckBox* red_;
    QCheckBox* green_;
    QCheckBox* blue_;
    QCheckBox* invert_;
};

}  // namespace tav::app
