#include "drafter/drafter_state.hpp"
