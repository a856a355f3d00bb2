// "印刷", "印刷ﾌﾟﾚﾋﾞｭｰ" and "ﾌﾟﾘﾝﾀの設定".
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "image/image_window.hpp"
#include "print/preview_dialog.hpp"
#include "print/printer_presets.hpp"
#include "shell/command_table.hpp"
#include "shell/main_frame.hpp"
#include "shell/tav0_app.hpp"

namespace tav::app {

namespace {

// The print dialog with the kept settings, then the page. Nothing happens when it is cancelled.
void print_command(PrintSettings& settings, ImageWindow& window, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    preset_print_dialog(printer, settings);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    keep_printer_settings(printer, settings);
    // A printer that fails tells the user through the system's own print service.
    print_window_picture(printer, window.view(), settings.image_dpi);
}

void preview_command(PrintSettings& settings, ImageWindow& window, QWidget* parent) {
    CPreview1 preview(settings, window.view().picture(), parent);
    if (preview.exec() == QDialog::Accepted) print_command(settings, window, parent);
}

void printer_setup_command(PrintSettings& settings, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    preset_printer_setup(printer, settings);
    QPageSetupDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted) keep_printer_settings(printer, settings);
}

}  // namespace

void CTav0App::bind_print_commands() {
    CMainFrame& f = *frame_;
    PrintSettings& settings = state_.print;
    f.bind_window(cmd::file_print, [&settings, &f](ImageWindow& w) { print_command(settings, w, &f); });
    f.bind_window(cmd::print_preview, [&settings, &f](ImageWindow& w) { preview_command(settings, w, &f); });
    f.bind(cmd::print_setup, [&settings, &f] { printer_setup_command(settings, &f); });
}

}  // namespace tav::app
