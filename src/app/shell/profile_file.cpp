/*
 * Finds, reads and writes the ini profile. Reading caps the size and gives an empty document on
 * any failure. Writing creates the folder and then commits through QSaveFile.
 */
#include "shell/profile_file.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "common/regular_file.hpp"

namespace tav::app {

namespace {
// Anything larger is not a profile this program wrote.
constexpr std::size_t max_profile_bytes = 1 << 20;
}  // namespace

QString profile_path() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + "/.config";
    return base + "/tav0/tav0.ini";
}

IniDocument read_profile(const QString& path) {
    // The limit is one byte past the cap, so the size test below rejects anything over 1 << 20 =
    // 1048576 bytes, while a file of exactly that size parses.
    const auto text = read_regular_file(QFile::encodeName(path).toStdString(), max_profile_bytes + 1);
    if (!text || text->size() > max_profile_bytes) return {};
    return IniDocument::parse(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
}

bool write_profile(const QString& path, const IniDocument& profile) {
    // The result of mkpath is not checked. A folder that cannot be made shows up as open() failing
    // below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const std::string text = profile.serialise();
    file.write(text.data(), static_cast<qint64>(text.size()));
    // The profile on disk is replaced only when commit() succeeds, and its result is returned.
    return file.commit();
}

}  // namespace tav::app
