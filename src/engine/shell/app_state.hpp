#pragma once
#include <string>

#include "operations/operations_state.hpp"

namespace tav {

// Every process-wide record of the program. The application makes one; a test makes its own.
struct AppState : OperationsState {
    std::string layer_list_path;
    // Minutes between autosaves of the session for crash recovery; 0 turns them off.
    int autosave_minutes = 3;
};

}  // namespace tav
