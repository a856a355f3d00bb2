// Recovery folders left by a program: any manifest text reads as a session whose numbers are in
// range or as nothing, and any marker text makes the folder complete only when it lists the files
// exactly; a folder the scan offers is always a complete one.
#include "shell/recovery_folder.hpp"

#include "fuzz_input.hpp"
#include "shell/session_snapshot.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tav::fuzz::empty_scratch_folder();
    const std::filesystem::path folder = tav::fuzz::scratch_folder() / "session-1-1";
    std::filesystem::create_directories(folder);
    tav::fuzz::write_file(folder / tav::session_manifest_name, {data, size});
    tav::fuzz::write_file(folder / tav::complete_marker_name, {data, size});

    if (const auto manifest = tav::read_session_manifest(folder.string())) {
        FUZZ_CHECK(manifest->layers.size() <= tav::LayerTable::max_layers);
        FUZZ_CHECK(manifest->select >= 0 && manifest->select <= tav::LayerTable::max_layers);
        for (const tav::SnapshotPicture& p : manifest->layers)
            FUZZ_CHECK(p.display_channel == 1 || p.display_channel == 2);
        for (const tav::SnapshotPicture& p : manifest->windows)
            FUZZ_CHECK(p.width() >= 1 && p.width() <= tav::CDIB::max_side && p.height() >= 1 &&
                       p.height() <= tav::CDIB::max_side);
    }

    const bool complete = tav::folder_complete(folder.string());
    const tav::RecoveryScan scan = tav::scan_recovery(tav::fuzz::scratch_folder().string(),
                                                      [](const tav::ProcessOwner&) { return false; });
    FUZZ_CHECK(scan.offer.empty() != complete);
    return 0;
}
