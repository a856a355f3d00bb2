#pragma once
#include <QImage>

#include "common/rgba_buffer.hpp"

namespace tav::app {

// An engine picture as a QImage of its own (the buffer may go away after the call).
inline QImage image_of(const RgbaBuffer& picture) {
    return QImage(picture.bytes.data(), picture.width, picture.height, picture.width * 4,
                  QImage::Format_RGBA8888)
        .copy();
}

}  // namespace tav::app
