#pragma once
#include <QString>

#include "shell/ini_document.hpp"

namespace tav::app {

// $XDG_CONFIG_HOME/tav0/tav0.ini, or ~/.config/tav0/tav0.ini.
QString profile_path();

// An unreadable or missing profile is an empty one.
IniDocument read_profile(const QString& path);

// Writes through a temporary file and a rename, so a failed write keeps the previous profile.
bool write_profile(const QString& path, const IniDocument& profile);

}  // namespace tav::app
