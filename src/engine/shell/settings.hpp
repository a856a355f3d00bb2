#pragma once

#include "shell/app_state.hpp"
#include "shell/ini_document.hpp"

namespace tav {

// Sets the colour boxes, current colour and levels to their built-in defaults.
void reset_palette(BrushState& state);

// Reads every key of the settings table, in table order; a missing or unreadable key leaves the
// value it has. Paths are not read here: start-up decides them.
void read_settings(const IniDocument& profile, AppState& state);

// Writes "PATH" and every integer key of the settings table.
void write_settings(const AppState& state, IniDocument& profile);

}  // namespace tav
