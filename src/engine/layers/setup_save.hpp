#pragma once
#include <string>
#include <vector>

#include "layers/layer_table.hpp"

namespace tav {

// The picture file each layer is saved to by the one-step save of a layer setup, in table order:
// its name before the first blank with the extension made ".png" (PNG keeps the alpha and every
// bit), held inside the list's folder ("/" becomes "_"), with no other dot (a list's reader
// cuts a name three characters after its first dot) and made unique without regard to case
// by "-2", "-3", … before the extension.
std::vector<std::string> setup_picture_names(const LayerTable& table);

}  // namespace tav
