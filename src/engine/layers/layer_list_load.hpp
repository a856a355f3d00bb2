#pragma once
#include <string>

#include "layers/layer_list_file.hpp"
#include "layers/layer_table.hpp"

namespace tav {

enum class LayerListMode { replace, append };

// Opens one listed picture as a window whose layer takes the entry's name, origin and options.
// The front end (the program, the batch tool) decides how a picture becomes a window.
class LayerListOpener {
public:
    virtual ~LayerListOpener() = default;
    // `path` is the list's folder followed by the entry's name. True when a layer was made.
    virtual bool open_listed_picture(const LayerListEntry& entry, const std::string& path) = 0;
};

struct LayerListLoadResult {
    bool list_read = false;  // false: the list could not be opened and nothing changed
    int loaded = 0;          // layers made
    LayerListKeys keys;      // the last keys read; the composite request is applied by the caller
};

// Loads a layer list into the table: every entry n = 1, 2, … while fewer than 8 layers exist,
// skipping names that leave the folder, are unreadable, already name a layer (compared without
// case and trailing blanks) or whose picture cannot be opened. "[RGB_PAINT]" and "[ALP_PAINT]"
// take effect at once (both 0 gives rgb_paint 1). "replace" is applied by the caller first.
LayerListLoadResult load_layer_list(LayerTable& table, const std::string& list_path, LayerListOpener& opener);

// The end of a load: the draw offset goes back to (0, 0), and the answer is whether compositing
// is to be switched on (the list asked for it and a picture was loaded).
bool finish_layer_list_load(LayerTable& table, const LayerListLoadResult& result);

// A layer list file is read only up to this size; a longer one is damaged.
inline constexpr std::size_t max_layer_list_bytes = 1 << 20;

}  // namespace tav
