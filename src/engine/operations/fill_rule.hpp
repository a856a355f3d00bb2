#pragma once
#include <cstdint>
#include <cstring>

#include "operations/paint_settings.hpp"

namespace tav {

// Which plane a fill tests and writes: R, G, B, or the alpha.
enum class FillChannel { rgb, alpha };

// A colour with its alpha: the drawing colour and its alpha density.
struct FillColour {
    int red = 0, green = 0, blue = 0, alpha = 0;
    friend bool operator==(const FillColour&, const FillColour&) = default;
};

// Per-channel tolerances 0..255.
struct FillThresholds {
    int red = 0, green = 0, blue = 0, alpha = 0;
};

FillThresholds thresholds_of(const PaintSettings& settings);

// What a fill tests and what it writes into a filled pixel.
struct FillRule {
    FillChannel channel = FillChannel::rgb;
    FillColour colour;
    FillThresholds thresholds;
    bool rgb_and_alpha = false;  // an RGB fill also writes the colour's alpha
};

// Pixel bytes R, G, B, A as one little-endian word.
inline std::uint32_t load_pixel(const std::uint8_t* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}
inline void store_pixel(std::uint8_t* p, std::uint32_t word) {
    std::memcpy(p, &word, 4);
}
constexpr std::uint32_t pixel_word(const FillColour& c) {
    return static_cast<std::uint32_t>(c.red & 0xff) | static_cast<std::uint32_t>(c.green & 0xff) << 8 |
           static_cast<std::uint32_t>(c.blue & 0xff) << 16 | static_cast<std::uint32_t>(c.alpha & 0xff) << 24;
}

// Whether the pixel already has the fill colour in the channel the rule fills.
constexpr bool has_fill_colour(const FillRule& rule, std::uint32_t pixel) {
    const std::uint32_t fill = pixel_word(rule.colour);
    return rule.channel == FillChannel::rgb ? ((pixel ^ fill) & 0x00ffffffu) == 0
                                            : (pixel >> 24) == (fill >> 24);
}

// Whether the pixel is within the thresholds of the reference in the channel the rule fills.
constexpr bool within_thresholds(const FillRule& rule, std::uint32_t reference, std::uint32_t pixel) {
    const auto channel = [](std::uint32_t word, int shift) {
        return static_cast<int>((word >> shift) & 0xff);
    };
    const FillThresholds& t = rule.thresholds;
    if (rule.channel == FillChannel::alpha)
        return within_tolerance(channel(reference, 24), channel(pixel, 24), t.alpha);
    return within_tolerance(channel(reference, 0), channel(pixel, 0), t.red) &&
           within_tolerance(channel(reference, 8), channel(pixel, 8), t.green) &&
           within_tolerance(channel(reference, 16), channel(pixel, 16), t.blue);
}

// The pixel after filling: RGB (and with rgb_and_alpha the alpha too) or only the alpha.
constexpr std::uint32_t filled_pixel(const FillRule& rule, std::uint32_t pixel) {
    const std::uint32_t fill = pixel_word(rule.colour);
    std::uint32_t written = 0xff000000u;
    if (rule.channel == FillChannel::rgb) written = rule.rgb_and_alpha ? 0xffffffffu : 0x00ffffffu;
    return (pixel & ~written) | (fill & written);
}

}  // namespace tav
