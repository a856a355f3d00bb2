#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layers/layer_table.hpp"

namespace tav {

// The brush panel's nine custom brushes of ten byte values each, as a layer list stores them.
using BrushListRow = std::array<std::uint8_t, 10>;
using BrushListRows = std::array<BrushListRow, 9>;

// ---- writing ----

// The file name a list records for a layer: a name whose part before the first blank has no "."
// (a window made for new data) is cut there and gets ".bmp"; any other name is kept whole.
std::string listed_file_name(const std::string& layer_file_name);

struct LayerListBytes {
    std::string bytes;             // the whole file, CR LF line ends, text in CP932
    std::string unwritable_layer;  // a layer name CP932 cannot carry; bytes is then empty
    bool ok() const { return unwritable_layer.empty(); }
};
// The list of the table's layers in table order, with the three switches and the brush list.
LayerListBytes layer_list_bytes(const LayerTable& table, const BrushListRows& brushes);

// Told when a save is refused because a layer's name cannot be written.
std::string unwritable_layer_text(std::string_view layer_name);

// ---- reading ----

// One layer entry of a list, as the loader found it.
struct LayerListEntry {
    int number = 0;
    std::string name;               // UTF-8, cut three characters after its first "."
    bool name_readable = true;      // false when the name is not valid CP932
    bool standard_picture = false;  // BMP, PNG or JPG; anything else is a raw picture
    int width = 0;
    int height = 0;
    int origin_x = 0;
    int origin_y = 0;
    int mask_mode = 0;
    int composite_mode = 0;
    int density = 255;
};

// The key lines met while looking for entries.
struct LayerListKeys {
    std::optional<int> composite_request;
    std::optional<int> rgb_paint;
    std::optional<int> alpha_paint;
    BrushListRows brush_rows{};
    int brush_rows_read = 0;  // 9 once the brush list is complete
};

// A list file's lines; finds entries as the loader asks for them. Lines of absurd length are cut.
class LayerListReader {
public:
    explicit LayerListReader(std::string_view bytes);
    // Reads from the beginning: key lines go into `keys`, then the entry whose "#" line carries the
    // digit n. Nothing when the file ends first.
    std::optional<LayerListEntry> find_entry(int n, LayerListKeys& keys) const;

private:
    std::vector<std::string> lines_;
};

// Whether a listed name names a file inside the list's folder: not empty, not "." or "..", no "/"
// and no NUL. Anything else is skipped like a missing picture.
bool name_stays_in_folder(std::string_view name);

}  // namespace tav
