#pragma once
#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <functional>

class QMdiArea;
class QLabel;

namespace tav::app {

class ImageWindow;
class CChildFrame;

// The main window: menus, toolbar, status bar and the area holding the image windows.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    QMdiArea* mdi_area() const { return mdi_; }
    QAction* action(int id) const { return actions_.value(id); }

    // A command handled by the application or the frame; always available where its menu is.
    void bind(int id, std::function<void()> handler);
    // A command of the active image window; available only while one is active.
    void bind_window(int id, std::function<void(ImageWindow&)> handler);
    // A further condition for a bound command to be enabled, asked at every refresh_menus().
    void set_enable_rule(int id, std::function<bool()> rule);
    // A command the menus and the toolbar show but never enable.
    void keep_disabled(int id);
    // Lines the minimised image windows up along the bottom of the window area.
    void arrange_icons();
    // Builds the menus and toolbar from the bound commands. Call once after binding.
    void build_menus_and_toolbar();

    ImageWindow* active_image_window() const;
    int image_window_count() const;
    CChildFrame* add_image_window(ImageWindow* window);

    // Menu 128 while no image window exists, menu 130 while one is active.
    void refresh_menus();
    void show_message(const QString& text);
    void show_ready();  // the status bar's idle text

    // The recent-file entries of the File menu ("最新のﾌｧｲﾙ" while there are none), newest
    // first; choosing entry i calls `open` with i. Bind before building the menus.
    void bind_recent_files(std::function<void(int)> open);
    void set_recent_files(const QStringList& paths);

signals:
    // The user agreed to end the program; settings are written now.
    void closing();
    // Local files dropped on the frame.
    void files_dropped(const QStringList& paths);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void create_actions();
    void create_status_bar();
    void place_window(CChildFrame* frame, const ImageWindow& window, int open_windows);
    // The part of the image window area that no floating panel covers, in the area's coordinates.
    QRect visible_mdi_area() const;
    void update_recent_menu();

    QMdiArea* mdi_;
    QHash<int, QAction*> actions_;
    QHash<int, bool> window_commands_;
    QHash<int, std::function<bool()>> enable_rules_;
    QList<QMenu*> menus_;
    QLabel* message_pane_ = nullptr;
    bool built_ = false;
    QStringList recent_paths_;
    QList<QAction*> recent_actions_;  // entries 2 .. 8; entry 1 is command cmd::recent_file_first
    std::function<void(int)> open_recent_;
};

}  // namespace tav::app
