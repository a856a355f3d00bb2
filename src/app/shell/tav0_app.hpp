#pragma once
#include <QObject>
#include <QString>
#include <memory>

#include "image/window_setup.hpp"
#include "shell/app_state.hpp"
#include "shell/ini_document.hpp"

namespace tav::app {

class CMainFrame;
class ImageWindow;
struct ImageSizeAnswer;

// The application: start-up, the commands that need no image window, and shutdown.
class CTav0App : public QObject {
    Q_OBJECT
public:
    CTav0App();
    ~CTav0App() override;

    // The start-up sequence. Returns false only when the main frame cannot be made.
    bool init_instance(const QString& command_line);

    AppState& state() { return state_; }
    CMainFrame* main_frame() const { return frame_.get(); }
    const QString& profile_file() const { return profile_path_; }

    // "新規作成": asks for the size and makes a window. Returns the window or nullptr.
    ImageWindow* new_image();
    // Makes and shows an image window for the request; shows the program's message on failure.
    ImageWindow* create_image_window(const NewWindowRequest& request);
    void reset_palette_command();
    // Writes the settings back; runs when the user agreed to end the program.
    void shutdown();

private:
    void bind_commands();
    void decide_folders();
    void handle_command_line(const QString& command_line);
    void run_start_dialog();
    // Runs the image size dialog and keeps what outlives it. Accepted: the answer; else nothing.
    bool ask_image_size(ImageSizeAnswer& answer);

    AppState state_;
    IniDocument profile_;
    QString profile_path_;
    std::unique_ptr<CMainFrame> frame_;
    ImageSize dialog_size_{640, 480};
    bool shut_down_ = false;
};

}  // namespace tav::app
