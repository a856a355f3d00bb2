#pragma once
#include <QObject>
#include <QString>

#include "image/recent_files.hpp"
#include "shell/ini_document.hpp"

namespace tav::app {

class CMainFrame;
class CTav0App;
class ImageWindow;

// Pictures in and out: open, save, save as, the clipboard, the raw channel files and the
// recent-file list. Each command asks for its file and hands it to the entry point of the same
// name, which tests call directly.
class FileCommands : public QObject {
    Q_OBJECT
public:
    FileCommands(CTav0App& app, IniDocument& profile);

    // Binds the commands, the recent-file entries, dropped files and the clipboard's state.
    void bind(CMainFrame& frame);
    // Takes the recent-file list from the profile; run once the profile has been read.
    void read_recent_files();
    const RecentFileList& recent_files() const { return recent_; }

    // "開く", dropped files, the command line: a BMP, PNG or JPG picture as a new window. A file
    // that cannot be decoded is reported and gives a blank window of new_image_size, except
    // before the first window, which it does not make.
    ImageWindow* open_picture(const QString& path);
    // "上書き保存" and "名前を付けて保存" once the name is known. False when nothing was written,
    // which the user is told.
    bool save_picture(ImageWindow& window, const QString& path);
    void save(ImageWindow& window);
    void save_as(ImageWindow& window);

    // "クリップボードにコピー" and "クリップボードから新規作成".
    void copy_to_clipboard(ImageWindow& window);
    ImageWindow* new_from_clipboard();

    // "RGB/ALP/RAWロード": the image size dialog in probe mode, then a window that loads it.
    ImageWindow* load_raw_file(const QString& path);
    // "RGB+ALP / RAWセーブ", "ALPセーブ", "ALPロード".
    bool save_raw_files(ImageWindow& window, const QString& path);
    bool save_alpha_file(ImageWindow& window, const QString& path);
    bool load_alpha_file(ImageWindow& window, const QString& path);

    // The window got the focus: after a picture save, offers to save its alpha as ALP.
    void offer_alpha_save(ImageWindow& window);

private:
    void ask_then_save_alpha(ImageWindow& window);
    bool has_layer_or_say_so(ImageWindow& window);
    void remember(const QString& path);
    void open_recent(int index);
    void update_clipboard_command();
    void tell(const QString& text);
    // A save renamed the window: its title and its layer's row show the new name at once.
    void names_changed(ImageWindow& window);

    CTav0App& app_;
    IniDocument& profile_;
    RecentFileList recent_;
};

}  // namespace tav::app
