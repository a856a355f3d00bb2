#pragma once
#include "arguments.hpp"

namespace tav::batch {

// Each command throws BatchError when it cannot finish; it writes nothing before its inputs
// were read.
void run_composite(const Arguments& arguments);
void run_convert(const Arguments& arguments);
void run_filter(const Arguments& arguments);
void run_copy(const Arguments& arguments);

}  // namespace tav::batch
