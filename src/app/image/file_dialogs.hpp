#pragma once
#include <QFileDialog>
#include <QString>
#include <string>

namespace tav::app {

// Paths between Qt and the engine, in the file system's own encoding.
std::string native(const QString& path);
QString from_native(const std::string& path);

// A file dialog starting in `folder`. Empty when cancelled. `filters` are separated by ";;".
QString ask_path(QWidget* parent, const std::string& folder, QFileDialog::AcceptMode mode,
                 const QString& filters, const QString& default_suffix);

}  // namespace tav::app
