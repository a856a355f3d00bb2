#include "codecs/print_page.hpp"

#include <QImage>
#include <QPainter>

#include "shell/print_settings.hpp"

namespace tav::codecs {

namespace {

struct PaperPage {
    int code;
    QPageSize::PageSizeId id;
};

// The sizes nearest to the program's paper sketches: B4 250 x 353 and B5 182 x 257 mm.
constexpr PaperPage paper_pages[] = {
    {paper_code::a3, QPageSize::A3},    {paper_code::a4, QPageSize::A4},
    {paper_code::a5, QPageSize::A5},    {paper_code::b4, QPageSize::B4},
    {paper_code::b5, QPageSize::JisB5}, {paper_code::postcard, QPageSize::Postcard},
};

}  // namespace

std::optional<QPageSize::PageSizeId> page_size_of(int paper_size) {
    for (const PaperPage& p : paper_pages)
        if (p.code == paper_size) return p.id;
    return std::nullopt;
}

int paper_code_of(const QPageSize& size) {
    for (const PaperPage& p : paper_pages)
        if (p.id == size.id()) return p.code;
    return paper_code::other;
}

bool print_picture_page(QPagedPaintDevice& device, const RgbaBuffer& picture,
                        const PrintPlacement& placement) {
    if (picture.empty()) return false;
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // The picture as the window shows it: 24-bit, so that no transparency reaches the page.
    const QImage image = QImage(picture.bytes.data(), picture.width, picture.height, picture.width * 4,
                                QImage::Format_RGBA8888)
                             .convertToFormat(QImage::Format_RGB888);
    const double device_per_unit = device.logicalDpiX() / static_cast<double>(print_units_per_inch);
    painter.scale(device_per_unit, device.logicalDpiY() / static_cast<double>(print_units_per_inch));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Exact pixels on paper: a PDF keeps the picture without lossy compression.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(QRectF(0, 0, placement.width, placement.height), image);
    return painter.end();
}

}  // namespace tav::codecs
