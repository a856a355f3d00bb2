// The curve dialog's store file "correct1.raw", read from the data folder at start-up. Only a
// file of exactly 5120 bytes may change the blocks, and then every byte lands in its place.
#include "effects/correction_file.hpp"

#include <algorithm>

#include "fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fuzz = tav::fuzz;
    fuzz::empty_scratch_folder();
    fuzz::write_file(fuzz::scratch_folder() / "correct1.raw", {data, size});

    const tav::CurveBlocks before = tav::identity_curve_blocks();
    tav::CurveBlocks blocks = before;
    const bool read = tav::read_correction_file(fuzz::scratch_folder().string() + "/", blocks);
    FUZZ_CHECK(read == (size == tav::correction_file_size));
    if (!read) {
        FUZZ_CHECK(blocks == before);
    } else {
        const auto bytes = tav::correction_file_bytes(blocks);
        FUZZ_CHECK(std::equal(bytes.begin(), bytes.end(), data));
    }
    return 0;
}
