#pragma once
#include <QDialog>
#include <QWidget>

#include "image/cdib.hpp"
#include "shell/print_settings.hpp"

class QComboBox;
class QLabel;

namespace tav::app {

// Control ids of dialog 209; each control's objectName is its id.
namespace dialog209 {
inline constexpr int portrait = 1038;
inline constexpr int landscape = 1039;
inline constexpr int preview = 1285;
inline constexpr int paper_name = 1286;
inline constexpr int resolution = 1288;
inline constexpr int take_typed_dpi = 1290;
}  // namespace dialog209

// The paper sketch with the picture on it, as the engine draws it.
class PrintPreviewPicture : public QWidget {
    Q_OBJECT
public:
    PrintPreviewPicture(const CDIB& picture, const PrintSettings& settings);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CDIB& picture_;
    const PrintSettings& settings_;
};

// "印刷プレビュー": the picture on the paper at the chosen resolution and orientation, which it
// sets in `settings` as they are chosen. Accepted when "印刷" is pressed.
class CPreview1 : public QDialog {
    Q_OBJECT
public:
    CPreview1(PrintSettings& settings, const CDIB& picture, QWidget* parent);

private:
    void set_dpi(int dpi);
    void take_typed_dpi();
    void changed();

    PrintSettings& settings_;
    PrintPreviewPicture* preview_ = nullptr;
    QComboBox* resolution_ = nullptr;
    QLabel* paper_name_ = nullptr;
};

}  // namespace tav::app
