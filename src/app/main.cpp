#include <QApplication>

#include "shell/tav0_app.hpp"

int main(int argc, char** argv) {
    QApplication qt_app(argc, argv);
    QApplication::setApplicationName("tav0");
    tav::app::CTav0App app;
    const QStringList args = QApplication::arguments();
    if (!app.init_instance(args.size() > 1 ? args.mid(1).join(' ') : QString())) return 0;
    return QApplication::exec();
}
