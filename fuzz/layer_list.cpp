// Layer-list files: any bytes give entries whose fields are in range, never a name outside the
// list's folder that the loader would open, and a loaded table that writes back as a list.
#include <string_view>

#include "fuzz_input.hpp"
#include "layers/layer_list_file.hpp"
#include "layers/layer_list_load.hpp"

namespace {

class NameChecker : public tav::LayerListOpener {
public:
    explicit NameChecker(tav::LayerTable& table) : table_(table) {}
    bool open_listed_picture(const tav::LayerListEntry& entry, const std::string& path) override {
        FUZZ_CHECK(tav::name_stays_in_folder(entry.name));
        FUZZ_CHECK(path.rfind(folder, 0) == 0 && path.find('/', folder.size()) == std::string::npos);
        FUZZ_CHECK(entry.density >= 0 && entry.density <= 255);
        const int id = 100 + table_.count();
        return tav::create_layer_from_window(
                   table_, tav::RgbaBuffer(1, 1), {nullptr, id, entry.name, entry.origin_x, entry.origin_y},
                   tav::LayerOptions{entry.mask_mode, entry.composite_mode, 0, entry.density}) >= 0;
    }
    std::string folder;

private:
    tav::LayerTable& table_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = (tav::fuzz::scratch_folder() / "list.LLT").string();
    tav::fuzz::write_file(path, {data, size});
    tav::LayerTable table;
    NameChecker opener(table);
    opener.folder = tav::fuzz::scratch_folder().string() + "/";
    const auto result = tav::load_layer_list(table, path, opener);
    FUZZ_CHECK(result.list_read);
    FUZZ_CHECK(table.count() <= tav::LayerTable::max_layers);
    FUZZ_CHECK(table.rgb_paint != 0 || table.alpha_paint != 0);
    const tav::LayerListBytes written = tav::layer_list_bytes(table, result.keys.brush_rows);
    FUZZ_CHECK(written.ok() || !written.unwritable_layer.empty());
    return 0;
}
