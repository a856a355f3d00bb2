#include "shell/data_folder.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace tav::app {

QString user_data_folder() {
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty()) base = QDir::homePath() + "/.local/share";
    return base + "/tav0/data/";
}

QString built_in_data_folder() {
    const QString exe_dir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {exe_dir + "/data/", exe_dir + "/../share/tav0/data/"})
        if (QFile::exists(candidate + "Zara1.tn1")) return QDir::cleanPath(candidate) + "/";
    return {};
}

// Every built-in file the user folder lacks is copied in, so a newer program brings its new data
// files; a file the user already has, changed or not, is never replaced.
void seed_user_data_folder(const QString& user_folder, const QString& built_in_folder) {
    if (built_in_folder.isEmpty()) return;
    QDir().mkpath(user_folder);
    const QDir source(built_in_folder);
    for (const QString& name : source.entryList(QDir::Files))
        if (!QFile::exists(user_folder + name)) QFile::copy(source.filePath(name), user_folder + name);
}

}  // namespace tav::app
