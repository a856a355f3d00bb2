#pragma once
#include <QDialog>
#include <array>

class QLineEdit;

namespace tav {
struct AppState;
}

namespace tav::app {

// Control ids of dialog 191; each control's objectName is its id.
namespace dialog191 {
inline constexpr int range_x = 1223;
inline constexpr int range_y = 1224;
inline constexpr int range_width = 1225;
inline constexpr int range_height = 1226;
inline constexpr int source_x0 = 1227;
inline constexpr int source_y0 = 1228;
inline constexpr int source_x1 = 1229;
inline constexpr int source_y1 = 1230;
inline constexpr int move_x = 1231;
inline constexpr int move_y = 1232;
}  // namespace dialog191

// Dialog 191, "座標設定": the range, the copy source range and the move value typed as numbers.
class CDraftDlg3 : public QDialog {
    Q_OBJECT
public:
    CDraftDlg3(AppState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    AppState& state_;
    std::array<QLineEdit*, 10> edits_{};
};

}  // namespace tav::app
