#include "image/client_image.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "image/picture_format.hpp"
#include "image/view_geometry.hpp"

namespace tav {

namespace {

constexpr std::uint32_t xrgb(int r, int g, int b) {
    return 0xff000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
           static_cast<std::uint32_t>(b);
}

// The part of the client area a picture row covers, and what the caller needs to fill it.
struct RowJob {
    const CDIB* dib;
    ClientLayout layout;
    int cx0, cx1;  // client columns showing the picture, inside the area
};

// B, G, R bytes read as a little-endian word are already 0xRRGGBB: three words hold four pixels.
void copy_row(const RowJob& job, int py, std::uint32_t* out) {
    const std::uint8_t* p = job.dib->row(py) + 3 * (job.cx0 - job.layout.left);
    const int n = job.cx1 - job.cx0;
    int i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 4 <= n; i += 4, p += 12) {
            std::uint32_t w0, w1, w2;
            std::memcpy(&w0, p, 4);
            std::memcpy(&w1, p + 4, 4);
            std::memcpy(&w2, p + 8, 4);
            out[i] = 0xff000000u | w0;
            out[i + 1] = 0xff000000u | w0 >> 24 | w1 << 8;
            out[i + 2] = 0xff000000u | w1 >> 16 | w2 << 16;
            out[i + 3] = 0xff000000u | w2 >> 8;
        }
    }
    for (; i < n; ++i, p += 3) out[i] = xrgb(p[2], p[1], p[0]);
}

void magnify_row(const RowJob& job, int m, int py, std::uint32_t* out) {
    const std::uint8_t* row = job.dib->row(py);
    for (int px = (job.cx0 - job.layout.left) / m, cx = job.cx0; cx < job.cx1; ++px) {
        const std::uint8_t* p = row + 3 * px;
        const std::uint32_t v = xrgb(p[2], p[1], p[0]);
        const int end = std::min(job.layout.left + (px + 1) * m, job.cx1);
        for (; cx < end; ++cx) out[cx - job.cx0] = v;
    }
}

// Averages n x n picture pixels into each shown pixel. The n rows are first summed column by
// column (at most 8 x 255, so 16 bits hold it), then n columns at a time.
void reduce_row(const RowJob& job, int n, int shown_y, std::uint32_t* out, std::vector<std::uint16_t>& sums) {
    const int first = (job.cx0 - job.layout.left) * n;
    const std::size_t bytes = 3 * static_cast<std::size_t>(job.cx1 - job.cx0) * n;
    sums.assign(bytes, 0);
    for (int k = 0; k < n; ++k) {
        const std::uint8_t* p = job.dib->row(shown_y * n + k) + 3 * first;
        for (std::size_t i = 0; i < bytes; ++i) sums[i] = static_cast<std::uint16_t>(sums[i] + p[i]);
    }
    const int area = n * n;
    for (int i = 0, count = job.cx1 - job.cx0; i < count; ++i) {
        int b = 0, g = 0, r = 0;
        const std::uint16_t* s = sums.data() + 3 * static_cast<std::size_t>(i) * n;
        for (int k = 0; k < n; ++k) {
            b += s[3 * k];
            g += s[3 * k + 1];
            r += s[3 * k + 2];
        }
        out[i] = xrgb(r / area, g / area, b / area);
    }
}

void fill_grey(ClientImage& image, int y, int x0, int x1) {
    if (x1 > x0)
        std::fill_n(image.pixels.data() + static_cast<std::size_t>(y) * image.width + x0, x1 - x0,
                    ClientImage::band_grey);
}

}  // namespace

void ClientImage::resize(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == width && h == height) return;
    width = w;
    height = h;
    pixels.assign(static_cast<std::size_t>(w) * h, band_grey);
}

void render_client(const CBitmapView& view, ClientImage& image, Rect area) {
    area = {std::max(area.x0, 0), std::max(area.y0, 0), std::min(area.x1, image.width),
            std::min(area.y1, image.height)};
    if (area.empty()) return;
    const CDIB* dib = view.document && is_24bit_picture(view.picture()) ? &view.picture() : nullptr;
    ClientLayout layout = client_layout(view);
    if (!dib) layout.shown_width = layout.shown_height = 0;
    // The picture itself may be smaller than its window says; never read past it.
    const int m = view.cutout_window ? 1 : std::max(view.magnify_factor, 1);
    const int n = view.cutout_window || m > 1 ? 1 : std::max(view.reduce_factor, 1);
    if (dib) {
        layout.shown_width = std::min(layout.shown_width, m > 1 ? dib->width() * m : dib->width() / n);
        layout.shown_height = std::min(layout.shown_height, m > 1 ? dib->height() * m : dib->height() / n);
    }
    const RowJob job{dib, layout, std::max(area.x0, layout.left),
                     std::min(area.x1, layout.left + layout.shown_width)};
    std::vector<std::uint16_t> sums;

    for (int cy = area.y0; cy < area.y1; ++cy) {
        const int shown_y = cy - layout.top;
        if (shown_y < 0 || shown_y >= layout.shown_height || job.cx1 <= job.cx0) {
            fill_grey(image, cy, area.x0, area.x1);
            continue;
        }
        fill_grey(image, cy, area.x0, job.cx0);
        fill_grey(image, cy, job.cx1, area.x1);
        std::uint32_t* out = image.pixels.data() + static_cast<std::size_t>(cy) * image.width + job.cx0;
        if (m > 1 && cy > area.y0 && (shown_y % m) != 0) {
            // Same picture row as the client row above: copy it.
            std::memcpy(out, out - image.width, 4 * static_cast<std::size_t>(job.cx1 - job.cx0));
        } else if (m > 1) {
            magnify_row(job, m, shown_y / m, out);
        } else if (n > 1) {
            reduce_row(job, n, shown_y, out, sums);
        } else {
            copy_row(job, shown_y, out);
        }
    }
}

void render_client(const CBitmapView& view, ClientImage& image) {
    render_client(view, image, {0, 0, image.width, image.height});
}

}  // namespace tav
