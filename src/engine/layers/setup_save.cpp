/*
 * Names the PNG file each layer is saved to, in table order. Each name comes from the layer's
 * display name made into a plain stem, then is made unique by a numeric suffix, compared without
 * regard to case.
 */
#include "layers/setup_save.hpp"

#include <algorithm>
#include <set>

#include "common/text_parts.hpp"
#include "layers/layer_creation.hpp"

namespace tav {

namespace {

std::string png_stem(const CLayer2& layer) {
    std::string name = layer_display_name(layer);
    std::replace(name.begin(), name.end(), '/', '_');
    std::replace(name.begin(), name.end(), '\0', '_');
    const std::size_t dot = name.rfind('.');
    // Cuts the last extension, except for a leading dot; example: "a.b.bmp" becomes "a.b", then
    // "a_b" below.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    // A list's reader cuts a name three characters after its first dot.
    std::replace(name.begin(), name.end(), '.', '_');
    if (name.empty() || name == "." || name == "..") name = "layer";
    return name;
}

}  // namespace

std::vector<std::string> setup_picture_names(const LayerTable& table) {
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (int k = 1; k <= table.count(); ++k) {
        const std::string stem = png_stem(*table.layer_at(k));
        std::string name = stem + ".png";
        // Example: layers "Sky" and "sky" get "Sky.png" and "sky-2.png", because the set holds
        // lower-case names.
        for (int n = 2; taken.count(ascii_lower(name)); ++n) {
            name = stem;
            name += "-";
            name += std::to_string(n);
            name += ".png";
        }
        taken.insert(ascii_lower(name));
        names.push_back(name);
    }
    return names;
}

}  // namespace tav
