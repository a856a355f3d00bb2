#pragma once
#include <QKeySequence>
#include <QList>
#include <QString>
#include <span>

namespace tav::app {

enum class MenuName { file, edit, view, image, layer, window, help, toolbar_only };

// One menu command: its id, menu text, where it sits and its keys.
struct CommandInfo {
    int id;
    const char* text;
    MenuName menu;
    bool in_menu128;  // also offered while no image window exists
    bool separator_before = false;
};

std::span<const CommandInfo> command_table();
const CommandInfo* find_command(int id);
// The keyboard accelerators of a command (several ids have two).
QList<QKeySequence> command_shortcuts(int id);
QString menu_title(MenuName menu);

}  // namespace tav::app
