/*
 * Loads the pictures named in a layer list into a LayerTable through a front-end LayerListOpener.
 * load_layer_list asks the reader for entries 1, 2, … in turn and applies the paint switches after
 * each search. It stops at the first missing entry or when the table is full.
 * finish_layer_list_load then decides from the result whether compositing is switched on.
 */
#include "layers/layer_list_load.hpp"

#include "common/paths.hpp"
#include "common/regular_file.hpp"
#include "common/text_parts.hpp"

namespace tav {

namespace {

std::string without_trailing_blanks(std::string_view name) {
    const std::size_t last = name.find_last_not_of(' ');
    return std::string(last == std::string_view::npos ? std::string_view() : name.substr(0, last + 1));
}

bool same_name(std::string_view a, std::string_view b) {
    return equal_ignoring_case(without_trailing_blanks(a), without_trailing_blanks(b));
}

bool name_is_a_layer(const LayerTable& table, std::string_view name) {
    for (int k = 1; k <= table.count(); ++k)
        if (same_name(table.layer_at(k)->file_name, name)) return true;
    return false;
}

void apply_paint_switches(LayerTable& table, const LayerListKeys& keys) {
    if (keys.rgb_paint) table.rgb_paint = *keys.rgb_paint;
    if (keys.alpha_paint) table.alpha_paint = *keys.alpha_paint;
    // Both paint switches off is never kept; RGB painting is switched back on.
    if (table.rgb_paint == 0 && table.alpha_paint == 0) table.rgb_paint = 1;
}

}  // namespace

LayerListLoadResult load_layer_list(LayerTable& table, const std::string& list_path,
                                    LayerListOpener& opener) {
    LayerListLoadResult result;
    const auto bytes = read_regular_file(list_path, max_layer_list_bytes);
    if (!bytes) return result;
    result.list_read = true;
    const LayerListReader reader(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    const std::string folder = folder_of(list_path);
    // The count is checked before each entry, so the opener is not asked again once the table
    // holds max_layers layers.
    for (int n = 1; table.count() < LayerTable::max_layers; ++n) {
        const auto entry = reader.find_entry(n, result.keys);
        // The switches are applied before the end check, so switch lines after the last entry
        // still take effect.
        apply_paint_switches(table, result.keys);
        if (!entry) break;
        // A list never makes the program open a file outside its own folder.
        if (!entry->name_readable || !name_stays_in_folder(entry->name)) continue;
        if (name_is_a_layer(table, entry->name)) continue;
        if (opener.open_listed_picture(*entry, folder + entry->name)) ++result.loaded;
    }
    return result;
}

bool finish_layer_list_load(LayerTable& table, const LayerListLoadResult& result) {
    table.draw_offset_x = 0;
    table.draw_offset_y = 0;
    return result.keys.composite_request.value_or(0) == 1 && result.loaded > 0;
}

}  // namespace tav
