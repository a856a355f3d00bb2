#include "codecs/picture_codec.hpp"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <cstring>

#include "common/regular_file.hpp"
#include "common/replacing_file.hpp"
#include "image/bmp32_alpha.hpp"
#include "image/cdib.hpp"

namespace tav::codecs {

namespace {

bool within_limit(QSize size) {
    return size.width() <= CDIB::max_side && size.height() <= CDIB::max_side;
}

bool ends_in_dot_bmp(const QString& path) {
    return path.endsWith(QStringLiteral(".bmp"), Qt::CaseInsensitive);
}

// A BMP decoder reads the rows that are there and reports success; rows the file lacks are a
// picture that did not decode.
bool bmp_complete(const QString& path) {
    const auto head = read_regular_file(QFile::encodeName(path).toStdString(), 64);
    return head && bmp_rows_within(*head, static_cast<std::uintmax_t>(QFileInfo(path).size()));
}

}  // namespace

DecodeResult decode_picture(const QString& path, RgbaBuffer& out) {
    // Only a regular file: a FIFO or a device would block the reader.
    if (!QFileInfo(path).isFile()) return DecodeResult::failed;
    // The largest picture the program takes, 10000 x 10000 RGBA, must not hit the reader's limit.
    if (QImageReader::allocationLimit() < 512) QImageReader::setAllocationLimit(512);
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid() && !within_limit(size)) return DecodeResult::too_large;
    // A decoder that stops early leaves the rest of its image as it was. It takes over an image
    // of the size and format it announced, so one is made here, zeroed: no pixel is undefined.
    QImage image;
    if (size.isValid() && reader.imageFormat() != QImage::Format_Invalid) {
        image = QImage(size, reader.imageFormat());
        if (!image.isNull()) image.fill(0);
    }
    const bool bmp = reader.format() == "bmp";
    if (!reader.read(&image) || image.isNull()) return DecodeResult::failed;
    if (bmp && !bmp_complete(path)) return DecodeResult::failed;
    if (!buffer_of(image, out)) return DecodeResult::too_large;
    if (ends_in_dot_bmp(path)) reread_bmp32_file(QFile::encodeName(path).toStdString(), out);
    return DecodeResult::decoded;
}

std::vector<std::uint8_t> encoded_picture(PictureFormat format, const RgbaBuffer& pixels) {
    if (pixels.empty() || format == PictureFormat::unknown) return {};
    if (format == PictureFormat::bmp) return encode_bmp32(pixels);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == PictureFormat::png ? "png" : "jpg");
    const QImage image = image_of(pixels);
    if (!writer.write(format == PictureFormat::png ? image : image.convertToFormat(QImage::Format_RGB888)))
        return {};
    return {encoded.begin(), encoded.end()};
}

bool encode_picture(const QString& path, PictureFormat format, const RgbaBuffer& pixels,
                    std::error_code& reason) {
    reason.clear();
    if (pixels.empty() || format == PictureFormat::unknown) {
        reason = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    // Encoded in memory first, so that the file is written, and fails, the same way for every format.
    const std::vector<std::uint8_t> encoded = encoded_picture(format, pixels);
    if (encoded.empty()) {
        reason = std::make_error_code(std::errc::io_error);
        return false;
    }
    return write_file_replacing(QFile::encodeName(path).toStdString(), encoded, &reason);
}

QImage image_of(const RgbaBuffer& pixels) {
    QImage image(pixels.width, pixels.height, QImage::Format_RGBA8888);
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(image.scanLine(y), pixels.at(0, y), static_cast<std::size_t>(pixels.width) * 4);
    return image;
}

bool buffer_of(const QImage& source, RgbaBuffer& out) {
    if (!within_limit(source.size()) || source.isNull()) return false;
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    out = RgbaBuffer(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(out.at(0, y), image.constScanLine(y), static_cast<std::size_t>(image.width()) * 4);
    return true;
}

}  // namespace tav::codecs
