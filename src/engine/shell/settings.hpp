#pragma once

#include "shell/app_state.hpp"
#include "shell/ini_document.hpp"

namespace tav {

// The autosave interval in minutes: 0 (off) … 999, kept with the other timers.
inline constexpr const char* autosave_section = "TIMER";
inline constexpr const char* autosave_key = "AutosaveMinutes";
inline constexpr int default_autosave_minutes = 3;
inline constexpr int max_autosave_minutes = 999;
int clamp_autosave_minutes(long long minutes);

// Sets the colour boxes, current colour and levels to their built-in defaults.
void reset_palette(BrushState& state);

// Reads every key of the settings table, in table order; a missing or unreadable key leaves the
// value it has. Paths are not read here: start-up decides them.
void read_settings(const IniDocument& profile, AppState& state);

// Writes "PATH" and every integer key of the settings table.
void write_settings(const AppState& state, IniDocument& profile);

}  // namespace tav
