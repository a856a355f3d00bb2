#pragma once
#include "image/bitmap_view.hpp"
#include "shell/print_settings.hpp"

class QPrinter;

namespace tav::app {

// What the print dialog starts with: paper size, orientation and print quality.
void preset_print_dialog(QPrinter& printer, const PrintSettings& settings);
// What the printer setup dialog starts with: the print dialog's settings and the colour setting.
void preset_printer_setup(QPrinter& printer, const PrintSettings& settings);
// The printer's choices, kept for the next print.
void keep_printer_settings(const QPrinter& printer, PrintSettings& settings);

// Prints the window's picture on one page at `image_dpi` picture pixels per inch, from the page's
// origin. False when nothing could be printed.
bool print_window_picture(QPrinter& printer, const CBitmapView& view, int image_dpi);

}  // namespace tav::app
