#pragma once
#include <QImage>
#include <QString>
#include <system_error>
#include <vector>

#include "common/rgba_buffer.hpp"
#include "image/picture_files.hpp"

namespace tav::codecs {

enum class DecodeResult { decoded, failed, too_large };

// Decodes a BMP, PNG or JPG file (or anything the imaging library reads) into `out` as RGBA.
// A 32-bit BMP is read a second time so that its alpha is kept. Pictures wider or higher than
// the program's limit are refused before they are decoded.
DecodeResult decode_picture(const QString& path, RgbaBuffer& out);

// The bytes of the picture file `pixels` make in `format`: BMP with its alpha (32 bits), PNG with
// its alpha, JPG without. Empty when the encoder failed.
std::vector<std::uint8_t> encoded_picture(PictureFormat format, const RgbaBuffer& pixels);

// Writes `pixels` in the format the name's extension asks for, replacing the file only once the
// new one is complete. BMP keeps the alpha (32 bits), PNG keeps it, JPG drops it. False when
// nothing was written; `reason` then says why.
bool encode_picture(const QString& path, PictureFormat format, const RgbaBuffer& pixels,
                    std::error_code& reason);

// Between RGBA buffers and images with alpha.
QImage image_of(const RgbaBuffer& pixels);
// False for an image beyond the program's size limit.
bool buffer_of(const QImage& image, RgbaBuffer& out);

}  // namespace tav::codecs
