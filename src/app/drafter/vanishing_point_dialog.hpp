#pragma once
#include <QDialog>
#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tav {
struct AppState;
}

namespace tav::app {

// Control ids of dialog 185; each control's objectName is its id.
namespace dialog185 {
inline constexpr int point1_x = 1194;
inline constexpr int point1_y = 1195;
inline constexpr int point2_x = 1196;
inline constexpr int point2_y = 1197;
inline constexpr int point3_x = 1198;
inline constexpr int point3_y = 1199;
inline constexpr int parallel1 = 1045;
inline constexpr int parallel2 = 1046;
inline constexpr int parallel3 = 1047;
inline constexpr int horizon_text = 1221;
inline constexpr int level_horizon = 1193;
inline constexpr int upright_vertical = 1200;
inline constexpr int keep_horizon = 1048;
inline constexpr int keep_perspective = 1044;
inline constexpr int outline_lines = 1205;
inline constexpr int paste_faces = 1206;
inline constexpr int face_bottom = 1213;
inline constexpr int face_top = 1214;
inline constexpr int face_right = 1215;
inline constexpr int face_left = 1216;
inline constexpr int face_back_right = 1217;
inline constexpr int face_back_left = 1218;
inline constexpr int perspective_copy = 1212;
inline constexpr int reverse_copy = 1310;
inline constexpr int how_to = 1204;
}  // namespace dialog185

// Dialog 185, "パースペクティブ": the three vanishing points and the perspective options.
class CPers1 : public QDialog {
    Q_OBJECT
public:
    CPers1(AppState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    void face_clicked(int id, bool on);

    AppState& state_;
    std::map<int, QLineEdit*> edits_;
    std::map<int, QCheckBox*> checks_;
};

// Dialog 186: how to build the box, with its numbered picture.
class CPers2 : public QDialog {
    Q_OBJECT
public:
    explicit CPers2(QWidget* parent = nullptr);
};

}  // namespace tav::app
