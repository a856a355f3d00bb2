/*
 * Carries the kept PrintSettings into a QPrinter before the print or page setup dialog, reads the
 * user's choices back, and prints a window's picture. preset_printer_setup is preset_print_dialog
 * plus the colour mode; keep_printer_settings reads back the same four settings.
 */
#include "print/printer_presets.hpp"

#include <QPrinter>

#include "codecs/print_page.hpp"
#include "image/picture_export.hpp"
#include "shell/print_layout.hpp"

namespace tav::app {

void preset_print_dialog(QPrinter& printer, const PrintSettings& settings) {
    // A paper the program has no name for stays as the printer has it.
    if (const auto page = codecs::page_size_of(settings.paper_size)) printer.setPageSize(QPageSize(*page));
    printer.setPageOrientation(settings.orientation == PrintOrientation::landscape ? QPageLayout::Landscape
                                                                                   : QPageLayout::Portrait);
    // A print quality of zero or less leaves the printer's own resolution.
    if (settings.print_quality > 0) printer.setResolution(settings.print_quality);
}

void preset_printer_setup(QPrinter& printer, const PrintSettings& settings) {
    preset_print_dialog(printer, settings);
    printer.setColorMode(settings.colour_mode == PrintColourMode::colour ? QPrinter::Color
                                                                         : QPrinter::GrayScale);
}

void keep_printer_settings(const QPrinter& printer, PrintSettings& settings) {
    const QPageLayout layout = printer.pageLayout();
    // The page size is turned back into the settings' paper code by the codecs.
    settings.paper_size = codecs::paper_code_of(layout.pageSize());
    settings.orientation = layout.orientation() == QPageLayout::Landscape ? PrintOrientation::landscape
                                                                          : PrintOrientation::portrait;
    // The printer's resolution becomes print_quality, so the next preset sets it again.
    settings.print_quality = printer.resolution();
    settings.colour_mode =
        printer.colorMode() == QPrinter::Color ? PrintColourMode::colour : PrintColourMode::monochrome;
}

bool print_window_picture(QPrinter& printer, const CBitmapView& view, int image_dpi) {
    // Without a document or a valid picture, nothing reaches the printer.
    if (!view.document || !view.picture().valid()) return false;
    const auto placement = print_placement(view.width, view.height, image_dpi);
    // When print_placement gives no placement for this size and resolution, no page is printed.
    if (!placement) return false;
    return codecs::print_picture_page(printer, opaque_picture(view), *placement);
}

}  // namespace tav::app
