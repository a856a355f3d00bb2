#pragma once
#include <QDialog>

class QButtonGroup;
class QCheckBox;

namespace tav::app {

// Control ids of dialog 195, FIX / UNDO / CHANGE; each control's objectName is its id.
namespace dialog195 {
inline constexpr int message = 1086;
inline constexpr int rgb_only = 1237;
inline constexpr int alpha_only = 1238;
inline constexpr int rgb_and_alpha = 1239;
}  // namespace dialog195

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

// Control ids of dialog 176, the RGB / alpha transfer; each control's objectName is its id.
namespace dialog176 {
inline constexpr int message = 1123;
inline constexpr int red = 1044;
inline constexpr int green = 1045;
inline constexpr int blue = 1046;
inline constexpr int invert = 1047;
}  // namespace dialog176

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
