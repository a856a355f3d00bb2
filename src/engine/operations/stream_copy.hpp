#pragma once
#include <cstddef>
#include <cstdint>

namespace tav {

// Copies n bytes like memcpy, but writes past the cache where the processor allows it: for large
// outputs that are not read again soon, which then cost no read of the old destination bytes.
// Call finish_stream_copies() once after the last copy of a run.
void stream_copy(std::uint8_t* to, const std::uint8_t* from, std::size_t n);
void finish_stream_copies();

}  // namespace tav
