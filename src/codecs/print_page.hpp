#pragma once
#include <QPageSize>
#include <QPagedPaintDevice>
#include <optional>

#include "common/rgba_buffer.hpp"
#include "shell/print_layout.hpp"

namespace tav::codecs {

// The page size of a paper size code; nothing for a code the program has no name for.
std::optional<QPageSize::PageSizeId> page_size_of(int paper_size);
// The paper size code of a page size; paper_code::other when the program has no name for it.
int paper_code_of(const QPageSize& size);

// Prints one page: the picture from the device's origin, `placement` hundredths of an inch wide
// and high, each picture pixel repeated or dropped (no smoothing). False when the device cannot be
// painted on or its output cannot be finished.
bool print_picture_page(QPagedPaintDevice& device, const RgbaBuffer& picture,
                        const PrintPlacement& placement);

}  // namespace tav::codecs
