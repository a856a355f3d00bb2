#pragma once
#include <QString>

namespace tav::app {

// $XDG_DATA_HOME/tav0/data/, or ~/.local/share/tav0/data/.
QString user_data_folder();

// The built-in data set that ships with the program: beside the program in a build tree, or in
// share/tav0/data of the install prefix. Empty when neither exists.
QString built_in_data_folder();

// Copies the built-in set into the user data folder, leaving files the user already has.
void seed_user_data_folder(const QString& user_folder, const QString& built_in_folder);

}  // namespace tav::app
