#include <QApplication>
#include <QDir>
#include <QIcon>
#include <csignal>

#include "shell/tav0_app.hpp"

int main(int argc, char** argv) {
    // A save that reaches the file size limit must fail with a reason the user is told, not end
    // the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication qt_app(argc, argv);
    QApplication::setApplicationName("tav0");
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tav0.png")));
    tav::app::CTav0App::load_qt_translation();
    tav::app::CTav0App app;
    const QStringList args = QApplication::arguments();
    QString command_line = args.size() > 1 ? args.mid(1).join(' ') : QString();
    // Start-up changes to the work folder before it opens the file, so a name relative to the
    // start folder is made whole now.
    if (!command_line.isEmpty() && !command_line.startsWith('"') && QDir::isRelativePath(command_line))
        command_line = QDir::current().absoluteFilePath(command_line);
    if (!app.init_instance(command_line)) return 0;
    return QApplication::exec();
}
