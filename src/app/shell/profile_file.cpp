#include "shell/profile_file.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace tav::app {

namespace {
// Anything larger is not a profile this program wrote.
constexpr qint64 max_profile_bytes = 1 << 20;
}  // namespace

QString profile_path() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + "/.config";
    return base + "/tav0/tav0.ini";
}

IniDocument read_profile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > max_profile_bytes) return {};
    const QByteArray text = file.readAll();
    return IniDocument::parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

bool write_profile(const QString& path, const IniDocument& profile) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const std::string text = profile.serialise();
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

}  // namespace tav::app
