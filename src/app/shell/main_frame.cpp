/*
 * Builds the program's main window. Each command-table row becomes a hidden, disabled QAction,
 * which the application then wires through bind, bind_window or keep_disabled. That records in
 * window_commands_ whether the command needs an active image window. build_menus_and_toolbar lays
 * out only those recorded commands into the menus and the toolbar. refresh_menus runs on each
 * sub-window activation, addition and destruction, and sets each action's visibility and enabled
 * state from that map, the in_menu128 flag and any enable rule. Image windows are wrapped in
 * CChildFrame sub-windows placed clear of floating panels, the File menu's recent entries are
 * rebuilt whenever the path list changes, and closing asks for confirmation before quitting.
 */
#include "shell/main_frame.hpp"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "image/image_window.hpp"
#include "image/view_navigation.hpp"
#include "shell/command_table.hpp"
#include "shell/exit_dialog.hpp"

namespace tav::app {

namespace {

// A zero marks a separator. An id that was never bound is skipped, and a separator is added only
// after a button that is not itself a separator, so no separator leads or doubles up.
constexpr int toolbar_layout[] = {cmd::file_new,
                                  cmd::file_open,
                                  cmd::file_save,
                                  0,
                                  cmd::edit_cut,
                                  cmd::edit_copy,
                                  cmd::edit_paste_new,
                                  0,
                                  cmd::file_print,
                                  cmd::app_about,
                                  0,
                                  cmd::toolbar_zoom_in,
                                  cmd::toolbar_zoom_out};

// Draws a 16×16 magnifier: a lens circle with a handle, a horizontal bar for minus, and also a
// vertical bar when `in` is true.
QIcon zoom_icon(bool in) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
    p.drawLine(QPointF(4, 6), QPointF(8, 6));
    if (in) p.drawLine(QPointF(6, 4), QPointF(6, 8));
    return QIcon(pixmap);
}

// Two overlapping pages (copy) or a page on a board (paste), drawn so each button is distinct.
QIcon page_icon(bool on_board) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    if (on_board) {
        p.setBrush(QColor(190, 140, 70));
        p.drawRect(2, 2, 11, 13);
        p.setBrush(Qt::white);
        p.drawRect(6, 6, 8, 9);
    } else {
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 8, 10);
        p.drawRect(6, 5, 8, 10);
    }
    return QIcon(pixmap);
}

// A printer with a sheet going in and one coming out.
QIcon printer_icon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(4, 1, 7, 5);
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(1, 6, 13, 5);
    p.setBrush(Qt::white);
    p.drawRect(4, 10, 7, 4);
    return QIcon(pixmap);
}

// Gives icons for the toolbar ids. Any other id gets the style's detailed-view icon, and so does
// edit_cut, which is in toolbar_layout but has no case here.
QIcon command_icon(const QStyle* style, int id) {
    switch (id) {
        case cmd::file_new:
            return style->standardIcon(QStyle::SP_FileIcon);
        case cmd::file_open:
            return style->standardIcon(QStyle::SP_DialogOpenButton);
        case cmd::file_save:
            return style->standardIcon(QStyle::SP_DialogSaveButton);
        case cmd::edit_copy:
            return page_icon(false);
        case cmd::edit_paste_new:
            return page_icon(true);
        case cmd::file_print:
            return printer_icon();
        case cmd::app_about:
            return style->standardIcon(QStyle::SP_MessageBoxInformation);
        case cmd::toolbar_zoom_in:
            return zoom_icon(true);
        case cmd::toolbar_zoom_out:
            return zoom_icon(false);
        default:
            return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    }
}

}  // namespace

// Actions exist from here on but stay hidden and disabled until they are bound and refresh_menus
// shows them.
CMainFrame::CMainFrame() : mdi_(new QMdiArea(this)) {
    setObjectName("dialog128");
    setWindowTitle(QStringLiteral("Tavrin Paint"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    create_actions();
    create_status_bar();
    // Activating a different sub-window changes which commands apply, so the menus are refreshed
    // each time.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { refresh_menus(); });
    setAcceptDrops(true);
}

CMainFrame::~CMainFrame() {
    // The image windows close with the frame; their signals must not reach a half-destroyed frame.
    // A window closed just before is out of the window list but not yet deleted: find them all.
    mdi_->disconnect(this);
    for (QMdiSubWindow* sub : mdi_->findChildren<QMdiSubWindow*>()) sub->disconnect(this);
}

// Each action gets ApplicationShortcut context, so its keys fire while any window of the program
// is active, floating panels included. It starts hidden and disabled so that an unbound command
// never shows.
void CMainFrame::create_actions() {
    for (const CommandInfo& info : command_table()) {
        QString text = QString::fromUtf8(info.text);
        // The tab in a menu text separates the shortcut, which Qt draws itself.
        text = text.section('\t', 0, 0);
        auto* action = new QAction(text, this);
        action->setObjectName(QStringLiteral("cmd%1").arg(info.id));
        action->setShortcuts(command_shortcuts(info.id));
        action->setShortcutContext(Qt::ApplicationShortcut);
        action->setVisible(false);
        action->setEnabled(false);
        addAction(action);
        actions_.insert(info.id, action);
    }
}

// The message pane has stretch 1, so it fills the bar to the left of the permanent lock panes;
// each lock pane is named pane_<its text>.
void CMainFrame::create_status_bar() {
    message_pane_ = new QLabel(this);
    message_pane_->setObjectName("pane_message");
    statusBar()->addWidget(message_pane_, 1);
    show_ready();
    // The indicator panes of the keyboard locks; the platform does not report their state, so
    // they stay in their unlit look.
    for (const char* name : {"かな", "CAP", "NUM", "SCRL"}) {
        auto* pane = new QLabel(QString::fromUtf8(name), this);
        pane->setObjectName(QStringLiteral("pane_%1").arg(QString::fromUtf8(name)));
        pane->setEnabled(false);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        statusBar()->addPermanentWidget(pane);
    }
}

// Records the id as not needing a window (false). Only ids recorded in window_commands_ reach the
// menus or the toolbar, or are touched by refresh_menus. An id with no action is ignored.
void CMainFrame::bind(int id, std::function<void()> handler) {
    QAction* a = action(id);
    if (!a) return;
    connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    window_commands_.insert(id, false);
}

// Records the id as needing a window (true). The active window is looked up at trigger time, so a
// trigger with none active does nothing.
void CMainFrame::bind_window(int id, std::function<void(ImageWindow&)> handler) {
    QAction* a = action(id);
    if (!a) return;
    connect(a, &QAction::triggered, this, [this, handler = std::move(handler)] {
        if (ImageWindow* w = active_image_window()) handler(*w);
    });
    window_commands_.insert(id, true);
}

// Marks the command as needing a window and gives it a rule that is always false. refresh_menus
// then shows it where it is available but never enables it, and no trigger handler is connected.
void CMainFrame::keep_disabled(int id) {
    if (!action(id)) return;
    window_commands_.insert(id, true);
    set_enable_rule(id, [] { return false; });
}

// Fills rows from the bottom-left corner, left to right, with each icon's bottom on the current
// baseline. E.g. with a 400×300 viewport and minimised windows of 160×30: the first goes to
// (0,270) and the second to (160,270). The third would reach 480 > 400, so it starts a new row at
// (0,240). Windows that are not minimised are not moved.
void CMainFrame::arrange_icons() {
    int x = 0, y = mdi_->viewport()->height();
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (!sub->isMinimized()) continue;
        if (x > 0 && x + sub->width() > mdi_->viewport()->width()) {
            x = 0;  // a new row above when the row is full
            y -= sub->height();
        }
        sub->move(x, y - sub->height());
        x += sub->width();
    }
}

// Runs only once, so commands bound afterwards never reach the menus. built_ must be set before
// update_recent_menu runs here, or the recent entries would not be created.
void CMainFrame::build_menus_and_toolbar() {
    if (built_) return;
    built_ = true;
    QToolBar* toolbar = addToolBar(QStringLiteral("Standard"));
    toolbar->setObjectName("toolbar128");
    if (QAction* toggle = action(cmd::view_toolbar)) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
        connect(toggle, &QAction::toggled, toolbar, &QToolBar::setVisible);
        window_commands_.insert(cmd::view_toolbar, false);
    }
    if (QAction* toggle = action(cmd::view_status_bar)) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
        connect(toggle, &QAction::toggled, statusBar(), &QStatusBar::setVisible);
        window_commands_.insert(cmd::view_status_bar, false);
    }
    // toolbar_only is left out, so its commands can appear only through toolbar_layout.
    const MenuName order[] = {MenuName::file,  MenuName::edit,   MenuName::view, MenuName::image,
                              MenuName::layer, MenuName::window, MenuName::help};
    for (MenuName name : order) {
        QMenu* menu = menuBar()->addMenu(menu_title(name));
        menu->setObjectName(QStringLiteral("menu_%1").arg(static_cast<int>(name)));
        bool pending_separator = false;
        for (const CommandInfo& info : command_table()) {
            if (info.menu != name || !window_commands_.contains(info.id)) continue;
            // A separator goes before a flagged command only when something already sits above it
            // in this menu, so no menu starts with one.
            if ((info.separator_before || pending_separator) && !menu->isEmpty()) menu->addSeparator();
            pending_separator = false;
            menu->addAction(action(info.id));
        }
        menus_.append(menu);
    }
    for (int id : toolbar_layout) {
        if (id == 0) {
            if (!toolbar->actions().isEmpty() && !toolbar->actions().last()->isSeparator())
                toolbar->addSeparator();
            continue;
        }
        if (!window_commands_.contains(id)) continue;
        // A toolbar button shares the menu's QAction, so its enabled and visible state follows
        // refresh_menus.
        action(id)->setIcon(command_icon(style(), id));
        toolbar->addAction(action(id));
    }
    update_recent_menu();
    refresh_menus();
}

void CMainFrame::set_enable_rule(int id, std::function<bool()> rule) {
    enable_rules_.insert(id, std::move(rule));
}

// For each recorded command: it is visible when a window is active or its in_menu128 flag is set.
// It is enabled only if it is also visible, its window need is met and its rule, if any, agrees.
// E.g. with no active window, a bind_window command flagged in_menu128 shows but stays greyed,
// while an unflagged one is hidden.
void CMainFrame::refresh_menus() {
    const bool has_window = active_image_window() != nullptr;
    for (const CommandInfo& info : command_table()) {
        QAction* a = action(info.id);
        if (!window_commands_.contains(info.id)) continue;
        const bool available = has_window || info.in_menu128;
        const bool needs_window = window_commands_.value(info.id);
        a->setVisible(available);
        const auto rule = enable_rules_.constFind(info.id);
        const bool allowed = rule == enable_rules_.constEnd() || (*rule)();
        a->setEnabled(available && (!needs_window || has_window) && allowed);
    }
    // The first recent entry also needs at least one path; its own handler ignores an empty list
    // as well.
    if (QAction* recent = action(cmd::recent_file_first))
        recent->setEnabled(recent->isEnabled() && !recent_paths_.isEmpty());
    // A menu whose actions are all hidden or separators has its title hidden in the menu bar.
    for (QMenu* menu : menus_) {
        bool any = false;
        for (QAction* a : menu->actions()) any |= !a->isSeparator() && a->isVisible();
        menu->menuAction()->setVisible(any);
    }
}

// When the area reports no active sub-window but holds some, currentSubWindow supplies one. A
// sub-window whose widget is not an ImageWindow yields null.
ImageWindow* CMainFrame::active_image_window() const {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    if (!sub && !mdi_->subWindowList().isEmpty()) sub = mdi_->currentSubWindow();
    return sub ? qobject_cast<ImageWindow*>(sub->widget()) : nullptr;
}

int CMainFrame::image_window_count() const {
    return static_cast<int>(mdi_->subWindowList().size());
}

// The count is taken before adding, so the first window is placed with 0 open. Destroying the
// frame triggers a menu refresh.
CChildFrame* CMainFrame::add_image_window(ImageWindow* window) {
    const int open_windows = image_window_count();
    auto* frame = new CChildFrame(window);
    mdi_->addSubWindow(frame);
    // The window frame's own close keys would shadow Ctrl+W, which is WIN>>NEW WIN+LAYER here.
    if (QMenu* menu = frame->systemMenu())
        for (QAction* a : menu->actions()) {
            QList<QKeySequence> keys = a->shortcuts();
            // Only the Ctrl+W binding is removed from each system-menu action; its other keys
            // stay.
            if (keys.removeAll(QKeySequence(QStringLiteral("Ctrl+W"))) > 0) a->setShortcuts(keys);
        }
    frame->setWindowTitle(window->windowTitle());
    connect(frame, &QObject::destroyed, this, [this] { refresh_menus(); });
    frame->show();  // the frame's margins are known once it is shown
    place_window(frame, *window, open_windows);
    mdi_->setActiveSubWindow(frame);
    refresh_menus();
    return frame;
}

QRect CMainFrame::visible_mdi_area() const {
    QWidget* area = mdi_->viewport();
    const QRect whole = area->rect();
    // The floating panels stand over the right of the area: what lies left of the leftmost one
    // that overlaps it is what the user sees, unless that leaves too little.
    constexpr int least_width = 320;
    // Starts at the viewport's full width. E.g. a 1000-wide area with a panel frame starting at x
    // 700 gives width 700, while a panel starting at 200 is below least_width 320, is ignored, and
    // leaves 1000.
    int right = whole.right() + 1;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == this || !top->isVisible() || !qobject_cast<QDialog*>(top) || top->isModal()) continue;
        // The panel's frame, title bar included, mapped into viewport coordinates.
        const QRect panel(area->mapFromGlobal(top->frameGeometry().topLeft()), top->frameGeometry().size());
        if (panel.intersects(whole) && panel.left() >= least_width) right = std::min(right, panel.left());
    }
    return QRect(0, 0, right, whole.height());
}

// Passes the frame margins, the visible area and the picture size to image_frame_placement,
// together with the count of windows already open, and applies the geometry it returns.
void CMainFrame::place_window(CChildFrame* frame, const ImageWindow& window, int open_windows) {
    const QMargins m = frame->contentsMargins();
    const QRect area = visible_mdi_area();
    const QSize picture = window.picture_size();
    const FramePlacement f =
        image_frame_placement(picture.width(), picture.height(), {m.left(), m.top(), m.right(), m.bottom()},
                              area.width(), area.height(), open_windows);
    frame->setGeometry(f.x, f.y, f.width, f.height);
}

void CMainFrame::show_message(const QString& text) {
    message_pane_->setText(text);
}

void CMainFrame::show_ready() {
    show_message(QStringLiteral("レディ"));
}

// Entry 0 is the command action itself, so its handler opens index 0; entries from index 1 on get
// their own actions in update_recent_menu.
void CMainFrame::bind_recent_files(std::function<void(int)> open) {
    open_recent_ = std::move(open);
    bind(cmd::recent_file_first, [this] {
        if (!recent_paths_.isEmpty()) open_recent_(0);
    });
}

void CMainFrame::set_recent_files(const QStringList& paths) {
    recent_paths_ = paths;
    update_recent_menu();
}

// Does nothing until the menus are built and bind_recent_files has been called. E.g. three paths
// give the command action the text "&1 <path0>", then insert actions named cmd<first+1> and
// cmd<first+2>, labelled &2 and &3, right after it.
void CMainFrame::update_recent_menu() {
    QAction* first = action(cmd::recent_file_first);
    if (!built_ || !first || !open_recent_) return;
    // An entry may be the action being triggered right now.
    for (QAction* old : std::as_const(recent_actions_)) {
        for (QObject* owner : old->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(owner)) menu->removeAction(old);
        // Clearing the name stops lookups by cmd<id> from finding the old entry while it waits for
        // deletion.
        old->setObjectName(QString());
        old->deleteLater();
    }
    recent_actions_.clear();
    auto entry_text = [this](int i) {
        QString path = QDir::toNativeSeparators(recent_paths_[i]);
        // A single & would be read as a mnemonic marker, so each one in the path is doubled; the
        // leading &n makes the digit the entry's mnemonic.
        return QStringLiteral("&%1 %2").arg(i + 1).arg(path.replace('&', QStringLiteral("&&")));
    };
    // With no paths, only the first action remains, with its placeholder text and disabled.
    if (recent_paths_.isEmpty()) {
        first->setText(QStringLiteral("最新のﾌｧｲﾙ"));
        first->setEnabled(false);
        return;
    }
    first->setText(entry_text(0));
    first->setEnabled(true);
    QMenu* menu = nullptr;
    for (QObject* owner : first->associatedObjects())
        if ((menu = qobject_cast<QMenu*>(owner))) break;
    if (!menu) return;
    const QList<QAction*> items = menu->actions();
    const int at = static_cast<int>(items.indexOf(first));
    // New entries go just before the action that follows the first one, or at the end of the menu
    // if nothing follows it.
    QAction* before = at + 1 < items.size() ? items[at + 1] : nullptr;
    for (int i = 1; i < recent_paths_.size(); ++i) {
        auto* entry = new QAction(entry_text(i), this);
        entry->setObjectName(QStringLiteral("cmd%1").arg(cmd::recent_file_first + i));
        connect(entry, &QAction::triggered, this, [this, i] { open_recent_(i); });
        menu->insertAction(before, entry);
        recent_actions_.append(entry);
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is accepted only if at least one URL is a local file; otherwise it is left unaccepted
    // and no drop follows.
    if (!event->mimeData()->hasUrls()) return;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths.append(url.toLocalFile());
    // Non-local URLs are skipped; with no local file at all, the drop is not accepted and nothing
    // is emitted.
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    emit files_dropped(paths);
}

// The confirmation runs modally, and anything but acceptance keeps the window open. On acceptance,
// closing is emitted before the other top-level windows are hidden and the event loop is told to
// quit, so its receivers run first.
void CMainFrame::closeEvent(QCloseEvent* event) {
    CCrose1 confirm(this);
    if (confirm.exec() != QDialog::Accepted) {
        event->ignore();
        return;
    }
    emit closing();
    event->accept();
    // The panels are windows of their own: they go with the frame, and so does the program.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != this && top->isVisible()) top->hide();
    QCoreApplication::quit();
}

}  // namespace tav::app
