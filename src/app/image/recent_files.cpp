/*
 * Keeps up to max_entries file paths, newest first, and moves them to and from the profile's
 * "Recent File List" keys File1, File2 and so on. add stores absolute paths, moves an existing
 * entry to the front instead of repeating it, and trims the list to the limit. read takes values
 * as stored and skips empty or repeated ones.
 */
#include "image/recent_files.hpp"

#include <QFileInfo>

namespace tav::app {

namespace {

constexpr const char* section = "Recent File List";

std::string key(int n) {
    return "File" + std::to_string(n);
}

QString absolute(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

void RecentFileList::read(const IniDocument& profile) {
    paths_.clear();
    // A missing key leaves no gap: if File3 is absent, File4 still becomes the third entry.
    for (int n = 1; n <= max_entries; ++n) {
        const auto value = profile.get(section, key(n));
        if (value && !value->empty() && !paths_.contains(QString::fromStdString(*value)))
            paths_.append(QString::fromStdString(*value));
    }
}

// Keys past the list's length are removed, so a list that shrank from 5 to 3 entries leaves no
// stale File4 or File5 behind.
void RecentFileList::write(IniDocument& profile) const {
    for (int n = 1; n <= max_entries; ++n) {
        if (n <= paths_.size())
            profile.set(section, key(n), paths_[n - 1].toStdString());
        else
            profile.remove(section, key(n));
    }
}

void RecentFileList::add(const QString& path) {
    // One line per entry in the profile.
    if (path.contains('\n') || path.contains('\r')) return;
    const QString full = absolute(path);
    // Comparing absolute forms lets "a.bmp" and the same file given with its full path match, so
    // the entry moves up rather than appearing twice.
    paths_.removeAll(full);
    paths_.prepend(full);
    while (paths_.size() > max_entries) paths_.removeLast();
}

void RecentFileList::remove(const QString& path) {
    // The path is made absolute first, so a relative path still matches the stored absolute entry.
    paths_.removeAll(absolute(path));
}

}  // namespace tav::app
