#pragma once
#include <QStringList>

#include "shell/ini_document.hpp"

namespace tav::app {

// The most-recently-used files, newest first, kept in the profile's "Recent File List" section
// as "File1" .. "File8".
class RecentFileList {
public:
    static constexpr int max_entries = 8;

    void read(const IniDocument& profile);
    void write(IniDocument& profile) const;

    // Puts the file first; an entry for the same file moves up instead of appearing twice.
    void add(const QString& path);
    void remove(const QString& path);
    const QStringList& paths() const { return paths_; }

private:
    QStringList paths_;
};

}  // namespace tav::app
