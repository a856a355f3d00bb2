#pragma once
#include <string>

#include "operations/operations_state.hpp"
#include "shell/print_settings.hpp"

namespace tav {

// Every process-wide record of the program. The application makes one; a test makes its own.
struct AppState : OperationsState {
    std::string layer_list_path;
    // Minutes between autosaves of the session for crash recovery; 0 turns them off.
    int autosave_minutes = 3;
    // The printer settings and printing resolution, kept until the program ends.
    PrintSettings print;
};

}  // namespace tav
