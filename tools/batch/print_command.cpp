/*
 * Prints one input picture as a one-page PDF file. run_print opens the input, renders the whole
 * window, and places it on the page by its size and the given dpi, or default_image_dpi when none
 * is given. pdf_page then draws the opaque picture into a PDF held in memory, and only the
 * finished bytes are handed to write_file_replacing.
 */
#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <span>

#include "batch_error.hpp"
#include "codecs/print_page.hpp"
#include "commands.hpp"
#include "common/replacing_file.hpp"
#include "image/picture_export.hpp"
#include "image/window_render.hpp"
#include "picture_io.hpp"
#include "progress.hpp"
#include "shell/print_layout.hpp"

namespace tav::batch {

namespace {

// Every failure here leaves with Status::write_failed and the message "PATH: not written: reason".
[[noreturn]] void not_written(const std::string& path, const std::string& reason) {
    std::string message = path;
    message += ": not written: ";
    message += reason;
    throw BatchError(Status::write_failed, message);
}

// The page as a PDF in memory, so that a failure leaves no half-written file.
QByteArray pdf_page(const RgbaBuffer& picture, const PrintPlacement& placement, const PrintFlags& flags,
                    const std::string& path) {
    QByteArray bytes;
    QBuffer device(&bytes);
    device.open(QIODevice::WriteOnly);
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("Tavrin Paint"));
    // When the paper flag names no known size, A3 is used.
    writer.setPageSize(QPageSize(codecs::page_size_of(flags.paper).value_or(QPageSize::A3)));
    writer.setPageOrientation(flags.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A PDF page has no unprintable edge: the picture starts at the paper's corner.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // A failed drawing throws before anything touches the output file.
    if (!codecs::print_picture_page(writer, picture, placement))
        not_written(path, "the page could not be drawn");
    return bytes;
}

}  // namespace

void run_print(const Arguments& arguments) {
    Progress progress;
    ImageState state;
    WindowList windows;
    progress.show("reading " + arguments.input);
    CBitmapView& view = open_input(state, windows, arguments);
    render_window(view, state, whole_window(view));
    // No placement, for example for a picture with nothing to place, ends the command as bad input
    // rather than as an empty page.
    const std::optional<PrintPlacement> placement =
        print_placement(view.width, view.height, arguments.print.dpi.value_or(default_image_dpi));
    if (!placement) throw BatchError(Status::bad_input, arguments.input + ": no picture to print");
    progress.show("printing");
    const QByteArray page = pdf_page(opaque_picture(view), *placement, arguments.print, arguments.output);
    progress.show("writing " + arguments.output);
    std::error_code reason;
    // The span only views the QByteArray's storage, which lives until the end of this function.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(page.constData()),
                                              static_cast<std::size_t>(page.size()));
    if (!write_file_replacing(arguments.output, bytes, &reason))
        not_written(arguments.output, reason.message());
}

}  // namespace tav::batch
