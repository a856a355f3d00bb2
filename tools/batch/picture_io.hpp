#pragma once
#include <memory>
#include <string>
#include <vector>

#include "arguments.hpp"
#include "image/bitmap_view.hpp"
#include "image/image_state.hpp"

namespace tav::batch {

// The image windows a command opens. The layers point at their windows, so each window stays
// where it was made until the command ends.
class WindowList {
public:
    CBitmapView& add();
    // Drops the window made last, when it did not become a window after all.
    void drop_last();

private:
    struct Window {
        CBitmapDoc document;
        CBitmapView view;
    };
    std::vector<std::unique_ptr<Window>> windows_;
};

// Opens IN as the program does: a BMP, PNG or JPG picture (with its companion ".ALP" and
// ".IPR"), anything else as headerless raw files sized by their ".IPR" or by `size`. The window
// has its layer. Throws BatchError(Status::bad_input) when the input cannot be used.
CBitmapView& open_input(ImageState& state, WindowList& windows, const Arguments& arguments);

// Saves the window as the program does: a BMP, PNG or JPG picture, or the raw files (".RGB" with
// ".ALP", ".RAW", or ".ALP" alone, each with the ".IPR"). Throws BatchError(Status::write_failed).
void save_window(ImageState& state, CBitmapView& view, const std::string& path);

// Encodes `pixels` as the picture at `path`. Throws BatchError(Status::write_failed).
void write_picture(const std::string& path, const RgbaBuffer& pixels);

}  // namespace tav::batch
