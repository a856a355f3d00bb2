/*
 * Checks loading a layer list into a fresh ImageState through load_layer_list, for layers saved as
 * raw files with a list and for layers named as standard pictures. The loader asks a
 * LayerListOpener for each entry. WindowOpener answers by supplying standard pictures from an
 * in-memory map and keeping every window it creates alive. The fixture gives each test its own
 * temporary folder.
 */
#include "image/listed_window.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "common/replacing_file.hpp"
#include "image/raw_files.hpp"
#include "image/window_render.hpp"
#include "layers/layer_list_load.hpp"
#include "view_fixture.hpp"

namespace tav {
namespace {

namespace fs = std::filesystem;

// Pairs a document with the view that points at it; each is held through unique_ptr, so the view's
// address stays fixed as windows grows and layers' window pointers stay valid.
struct Window {
    CBitmapDoc doc;
    CBitmapView view;
    Window() { view.document = &doc; }
};

// Opens listed pictures as the program does; standard pictures come from `decoded` by name.
class WindowOpener : public LayerListOpener {
public:
    explicit WindowOpener(ImageState& state) : state_(state) {}
    // A standard picture's decoded pixels go into image_load_buffer before the window is set up,
    // and an unknown name fails with no window added; otherwise a window is added even if set-up
    // then fails.
    bool open_listed_picture(const LayerListEntry& entry, const std::string& path) override {
        if (entry.standard_picture) {
            const auto found = decoded.find(entry.name);
            if (found == decoded.end()) return false;
            state_.image_load_buffer = found->second;
        }
        windows.push_back(std::make_unique<Window>());
        return set_up_listed_window(state_, entry, path, windows.back()->view) == WindowResult::created;
    }
    std::map<std::string, RgbaBuffer> decoded;
    std::vector<std::unique_ptr<Window>> windows;

private:
    ImageState& state_;
};

bool write_file_bytes(const std::string& path, std::string_view text) {
    return write_file_replacing(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

class ListedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number in the folder name keeps repeated or parallel runs apart; TearDown
        // removes the folder with everything in it.
        folder_ = fs::temp_directory_path() / ("tav0_listed_" + std::to_string(std::random_device()()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string in_folder(const std::string& name) const { return (folder_ / name).string(); }
    fs::path folder_;
};

// Two layers saved as raw files and a list, loaded into a fresh program state: every pixel,
// name, place and option comes back, and the raw picture's ".IPR" does not move the layer.
TEST_F(ListedWindow, RawLayersComeBackBitForBit) {
    ImageState saved;
    Window base, top;
    ASSERT_EQ(set_up_image_window(saved, {WindowSource::new_data, 7, 5}, base.view), WindowResult::created);
    ASSERT_EQ(set_up_image_window(saved, {WindowSource::new_data, 3, 4, 2, 1}, top.view),
              WindowResult::created);
    Window* windows[] = {&base, &top};
    const char* names[] = {"base.RGB", "top.RGB"};
    for (int k = 0; k < 2; ++k) {
        CLayer2* layer = window_layer(saved.layer_table, windows[k]->view);
        layer->pixels = testing::random_rgba(layer->pixels.width, layer->pixels.height, 11 + k);
        layer->file_name = names[k];
        windows[k]->view.undo_buffer = layer->pixels;
        ASSERT_TRUE(save_raw(windows[k]->view, layer, {in_folder(names[k])}).complete);
    }
    CLayer2& saved_top = *saved.layer_table.layer_at(2);
    saved_top.origin_x = -3;  // moved after its ".IPR" was written
    saved_top.origin_y = 8;
    saved_top.composite_mode = 2;
    saved_top.density = 90;
    // The list is made after the move, so it carries origin -3, 8 while the .IPR keeps the earlier
    // place.
    const LayerListBytes list = layer_list_bytes(saved.layer_table, {});
    ASSERT_TRUE(write_file_bytes(in_folder("set.LLT"), list.bytes));

    ImageState loaded;
    // Set beforehand, to check that loading leaves it alone.
    loaded.pending_file_path = "/pics/user.RAW";  // the user's, offered by the size dialog
    WindowOpener opener(loaded);
    const auto result = load_layer_list(loaded.layer_table, in_folder("set.LLT"), opener);
    ASSERT_EQ(result.loaded, 2);
    for (int k = 1; k <= 2; ++k) {
        const CLayer2& a = *saved.layer_table.layer_at(k);
        const CLayer2& b = *loaded.layer_table.layer_at(k);
        EXPECT_EQ(b.file_name, names[k - 1]);
        EXPECT_EQ(b.pixels.bytes, a.pixels.bytes) << k;
        EXPECT_EQ((std::array{b.origin_x, b.origin_y, b.mask_mode, b.composite_mode, b.density}),
                  (std::array{a.origin_x, a.origin_y, a.mask_mode, a.composite_mode, a.density}));
        // Each layer points at the view opened for it, in list order.
        EXPECT_EQ(b.window, &opener.windows[k - 1]->view);
    }
    EXPECT_EQ(opener.windows[1]->view.file_name, "top.RGB");
    EXPECT_EQ(opener.windows[1]->view.origin_x, -3);
    // No listed-layer or headerless state is left set once loading ends.
    EXPECT_FALSE(loaded.listed_layer);
    EXPECT_FALSE(loaded.new_image.headerless_load);
    EXPECT_EQ(loaded.pending_file_path, "/pics/user.RAW");
}

TEST_F(ListedWindow, StandardPictureTakesTheListedNameAndPlace) {
    ImageState state;
    WindowOpener opener(state);
    opener.decoded["a.png"] = testing::random_rgba(4, 4, 1);
    opener.decoded["b.png"] = testing::random_rgba(2, 3, 2);
    // Each entry is a #number line, a name, four numbers and three; for the second entry, the last
    // two of the four become its origin and the three become mask mode, composite mode and
    // density. The third entry is neither decoded nor present, so only two load.
    const std::string list =
        "#1\na.png\n 4 4 9 9\n 1 0 255\n#2\nb.png\n 0 0 5 6\n 2 1 10\n#3\nmissing.RGB\n 2 2 0 0\n 0 0 0\n";
    ASSERT_TRUE(write_file_bytes(in_folder("s.LLT"), list));
    EXPECT_EQ(load_layer_list(state.layer_table, in_folder("s.LLT"), opener).loaded, 2);
    const CLayer2& base = *state.layer_table.layer_at(1);
    const CLayer2& top = *state.layer_table.layer_at(2);
    // The first layer stays at 0, 0 although its line lists 9 9.
    EXPECT_EQ((std::array{base.origin_x, base.origin_y, base.mask_mode}), (std::array{0, 0, 1}));
    EXPECT_EQ((std::array{top.origin_x, top.origin_y, top.mask_mode, top.composite_mode, top.density}),
              (std::array{5, 6, 2, 1, 10}));
    EXPECT_EQ(top.file_name, "b.png");
    EXPECT_EQ(top.pixels.bytes, opener.decoded["b.png"].bytes);
    // The view's path is the listed name joined to the list's folder.
    EXPECT_EQ(opener.windows[1]->view.file_path, in_folder("b.png"));
}

}  // namespace
}  // namespace tav
