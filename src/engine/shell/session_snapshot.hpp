#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/rgba_buffer.hpp"
#include "image/bitmap_view.hpp"
#include "layers/layer_list_file.hpp"
#include "shell/app_state.hpp"

namespace tav {

// What changed since the last autosave. The program notes every change of pixels (by window or
// layer id) and of the layer setup; the autosave copies only the pixels noted here.
class SessionChanges {
public:
    void pixels_changed(int id);
    void all_pixels_changed();
    void setup_changed() { setup_ = true; }

    bool pixels_of(int id) const;
    bool any() const { return setup_ || all_pixels_ || !ids_.empty(); }
    void clear();

private:
    std::vector<int> ids_;
    bool all_pixels_ = false;
    bool setup_ = false;
};

// One picture of the session: a layer (with or without a window) or a window without a layer.
struct SnapshotPicture {
    int id = 0;  // the window's and the layer's id
    bool has_window = false;
    bool has_layer = false;
    std::string window_name;  // the window's file_name and file_path
    std::string window_path;
    std::string layer_name;  // the layer's file_name
    int origin_x = 0;
    int origin_y = 0;
    int display_channel = 1;
    int mask_mode = 0;
    int composite_mode = 0;
    int density = 255;
    int colour_correct = 0;
    int display_flip = 0;
    int checker_display = 0;
    int tone_mode = 1;
    std::array<int, 5> tone_params{};
    // A layer's own RGBA pixels; a window without a layer: its picture's colours with alpha 255.
    // Unchanged pictures share the buffer of the previous snapshot.
    std::shared_ptr<RgbaBuffer> pixels;
    // Where the pixels were copied from, so that a buffer the program replaced is copied again.
    const std::uint8_t* source = nullptr;

    int width() const { return pixels ? pixels->width : 0; }
    int height() const { return pixels ? pixels->height : 0; }
};

// Everything an autosave writes, taken on the interface thread and written on a worker thread.
struct SessionSnapshot {
    std::vector<SnapshotPicture> layers;   // in layer table order
    std::vector<SnapshotPicture> windows;  // windows without a layer, in window list order
    int composite_on = 0;
    int rgb_paint = 1;
    int alpha_paint = 1;
    BrushListRows brushes{};
    std::string active;  // the active window: "L<k>", "W<k>" or empty
    int select = 0;      // layer positions of select_id and active_id, 0 for none
    int active_layer = 0;
    int newdata_counter = 1;
    int new_name_counter = 1;

    bool empty() const { return layers.empty() && windows.empty(); }
};

// The open windows as the program lists them, and which one is active.
struct SnapshotSources {
    const AppState& state;
    std::vector<const CBitmapView*> windows;
    const CBitmapView* active = nullptr;
};

// Takes the session. Pixels noted in `changes` (and pictures new since `previous`) are copied;
// the others are shared with `previous`. `previous` is consumed: a buffer only it still holds is
// reused for the new copy, so nothing else may read it meanwhile.
SessionSnapshot take_session_snapshot(const SnapshotSources& sources, SessionSnapshot&& previous,
                                      const SessionChanges& changes);

// Whether two snapshots hold the same session: the same setup, names and options, and the same
// pixel buffers. A snapshot taken when nothing changed shares every buffer with the one before,
// so this says whether there is anything new to write.
bool same_session(const SessionSnapshot& a, const SessionSnapshot& b);

// The files of a recovery folder.
inline constexpr const char* session_list_name = "session.LLT";
inline constexpr const char* session_manifest_name = "session.txt";
// "L<k>" for the k-th layer, "W<k>" for the k-th window without a layer; the raw files add
// ".RGB", ".ALP" (layers only) and ".IPR".
std::string snapshot_file_base(bool layer, int k);

// Writes the snapshot's files into an existing, empty folder: every picture as the program's raw
// files, the layer setup as a layer list naming them, and the manifest with what the list does
// not carry. Runs on a worker thread; reads nothing but the snapshot.
std::error_code write_session_files(const SessionSnapshot& snapshot, const std::string& folder);

// The manifest as read back: the pictures' original names, display state and the options a list
// does not keep. Pixels are left empty; the raw files hold them.
std::optional<SessionSnapshot> read_session_manifest(const std::string& folder);

}  // namespace tav
