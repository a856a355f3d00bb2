#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/colour.hpp"

namespace tav {

// Background of a new picture, as chosen in the image size dialog.
enum class Background : int { white = 1, black = 2, current_colour = 3 };

// A 24-bit picture held as a complete BMP file image: 54 header bytes, then bottom-up rows of
// B, G, R padded to four bytes. It is the only thing ever put on screen.
class CDIB {
public:
    static constexpr int header_bytes = 54;
    static constexpr int max_side = 10000;

    static int row_bytes_for(int width) { return (3 * width + 3) & ~3; }

    // Allocates the picture and fills it. Returns false (and leaves the picture untouched) when
    // the size cannot be held.
    bool create(int width, int height, Background background, Rgb current_colour);

    // Replaces the picture with a whole BMP file image. On failure returns the user message and
    // leaves the picture untouched.
    std::optional<std::string> read_bmp_file(std::span<const std::uint8_t> file);

    void set_pixel(int x, int y, int r, int g, int b) {
        std::uint8_t* p = pixel_address(x, y);
        p[0] = static_cast<std::uint8_t>(b);
        p[1] = static_cast<std::uint8_t>(g);
        p[2] = static_cast<std::uint8_t>(r);
    }
    Rgb get_pixel(int x, int y) const {
        const std::uint8_t* p = pixel_address(x, y);
        return {p[2], p[1], p[0]};
    }
    void fill(int r, int g, int b);
    void invert();
    // Exchanges width and height for a quarter turn; the caller writes the pixels.
    void swap_size();

    int width() const { return width_; }
    int height() const { return height_; }
    int row_bytes() const { return row_bytes_; }
    int bytes_per_pixel() const { return bytes_per_pixel_; }
    std::size_t total_size() const { return block_.size(); }
    const std::vector<std::uint8_t>& block() const { return block_; }
    bool valid() const { return !block_.empty(); }
    // Row y of the picture as it appears on screen (y = 0 at the top).
    std::uint8_t* row(int y) { return pixels() + static_cast<std::size_t>(height_ - 1 - y) * row_bytes_; }
    const std::uint8_t* row(int y) const {
        return pixels() + static_cast<std::size_t>(height_ - 1 - y) * row_bytes_;
    }

    static const char* create_failed_message() { return "DIBを作成出来ませんでした。"; }
    static const char* not_bmp_message() { return "DIBファイルとして読み込み出来ませんでした。"; }
    static const char* unsupported_size_message() { return "このファイルサイズには未対応です。"; }

private:
    std::uint8_t* pixels() { return block_.data() + pixel_offset_; }
    const std::uint8_t* pixels() const { return block_.data() + pixel_offset_; }
    std::uint8_t* pixel_address(int x, int y) {
        return pixels() + static_cast<std::size_t>(height_ - y - 1) * row_bytes_ + 3 * x;
    }
    const std::uint8_t* pixel_address(int x, int y) const {
        return pixels() + static_cast<std::size_t>(height_ - y - 1) * row_bytes_ + 3 * x;
    }
    static std::vector<std::uint8_t> make_block(int width, int height);

    std::vector<std::uint8_t> block_;
    int width_ = 0;
    int height_ = 0;
    std::size_t pixel_offset_ = header_bytes;
    int row_bytes_ = 0;
    int bytes_per_pixel_ = 3;
};

}  // namespace tav
