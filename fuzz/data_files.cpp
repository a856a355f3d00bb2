// The data folder's files: papers, filter samples, layer examples, the copy brush's test source,
// brush tips and stamps. The first byte chooses the file, the rest is its content; every other
// file is missing, as in a damaged folder.
#include "common/data_files.hpp"

#include <cstdlib>

#include "fuzz_input.hpp"

namespace {

const char* const names[] = {"Zara1.tn1",    "Zara2.tn1",   "Zara3.tn1",   "Zara4.tn1",  "Zara5.tn1",
                             "Zara6.tn1",    "Filt1.raw",   "Filt2.raw",   "Lay1.raw",   "Lay2.raw",
                             "Lay3.raw",     "Lay4.raw",    "Lay5.raw",    "Lay6.raw",   "Lay7.raw",
                             "COPYTES1.raw", "HOSAKI1.raw", "HOSAKI2.raw", "STAMP1.raw", "STAMP2.raw",
                             "STAMP3.raw",   "STAMP4.raw",  "STAMP5.raw",  "STAMP6.raw"};
constexpr std::size_t name_count = sizeof names / sizeof names[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fuzz = tav::fuzz;
    fuzz::Input in(data, size);
    const char* name = names[in.byte() % name_count];
    fuzz::empty_scratch_folder();
    fuzz::write_file(fuzz::scratch_folder() / name, in.rest());

    static const tav::DataTables empty;
    tav::DataTables tables;
    const std::string folder = fuzz::scratch_folder().string() + "/";
    tav::load_data_files(folder, tables);
    tav::load_stamp_files(folder, tables);
    // The tables keep their sizes whatever the files hold.
    FUZZ_CHECK(tables.textures.size() == empty.textures.size());
    FUZZ_CHECK(tables.stamps.size() == empty.stamps.size());
    FUZZ_CHECK(tables.copy_test[0] == tables.copy_test[1]);
    for (std::size_t i = 0; i < tables.layer_examples.size(); ++i)
        FUZZ_CHECK(tables.layer_examples[i].size() == empty.layer_examples[i].size());
    return 0;
}
