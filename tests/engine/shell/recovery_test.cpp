/*
 * Checks crash recovery storage. A process is identified by its pid plus start time, and that
 * identity names session folders. A session folder is replaced all or nothing behind a
 * completeness marker. A scan of the recovery root picks one folder to offer and lists damaged
 * ones, and folders can be set aside under dated names. Snapshots of a built Session are taken,
 * with the previous snapshot and a SessionChanges passed in, to see which pixel buffers are shared
 * or copied. Written snapshot files must load back through the layer list, and damaged manifests
 * must be refused.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "common/regular_file.hpp"
#include "image/listed_window.hpp"
#include "image/window_setup.hpp"
#include "layers/layer_creation.hpp"
#include "layers/layer_list_load.hpp"
#include "shell/recovery_folder.hpp"
#include "shell/session_snapshot.hpp"

namespace tav {
namespace {

namespace fs = std::filesystem;

void write_text(const fs::path& path, const std::string& text) {
    // A temporary binary stream writes the text byte for byte and is closed at the end of the
    // statement.
    std::ofstream(path, std::ios::binary) << text;
}

std::string read_text(const fs::path& path) {
    // Reads at most 1 << 26 bytes. A missing or unreadable file gives an empty string, the same as
    // an empty file.
    const auto bytes = read_regular_file(path.string(), 1 << 26);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

class RecoveryFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // A random suffix keeps concurrent test runs out of each other's folders.
        root_ = fs::temp_directory_path() / ("tav0_recovery_" + std::to_string(std::random_device()()));
        fs::create_directories(root_);
    }
    // gtest runs TearDown even after a failed assertion, so the temporary root is removed either
    // way.
    void TearDown() override { fs::remove_all(root_); }

    // A finished session folder of `owner` holding one file.
    fs::path complete_session(const ProcessOwner& owner, const std::string& content) {
        // For owner {42, 7} the folder is session-42-7 under the test root.
        const fs::path folder = root_ / session_folder_name(owner);
        // replace_folder hands the callback a folder to fill and returns an error_code that is
        // false on success.
        EXPECT_FALSE(replace_folder(folder.string(), owner, [&](const std::string& into) {
            write_text(fs::path(into) / "a.txt", content);
            return std::error_code();
        }));
        return folder;
    }
    // Sorted, because directory_iterator gives no fixed order.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path root_;
};

// A process that has ended: a child that exits at once, reaped.
ProcessOwner ended_process() {
    // The pipe holds the child alive until process_owner has read its start time. Otherwise the
    // child could exit before it is looked up.
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        char c = 0;
        (void)!read(ready[0], &c, 1);  // wait until the parent has read the start time
        _exit(0);
    }
    // The child is still running here, blocked on the pipe.
    const auto owner = process_owner(child);
    (void)!write(ready[1], "x", 1);
    // Reaping the child removes it completely, so its pid no longer names a live process.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(owner.has_value());
    // If the lookup failed, a made-up start time of 1 lets the calling test carry on.
    return owner.value_or(ProcessOwner{child, 1});
}

TEST(ProcessOwnerRecord, RunningEndedAndReusedPid) {
    const ProcessOwner me = this_process_owner();
    EXPECT_EQ(me.pid, static_cast<long>(getpid()));
    EXPECT_GT(me.start_time, 0u);
    EXPECT_TRUE(owner_running(me));
    // The same pid started at another time is another program.
    EXPECT_FALSE(owner_running({me.pid, me.start_time + 1}));
    const ProcessOwner ended = ended_process();
    EXPECT_FALSE(owner_running(ended));
    // Once ended, the pid gives no owner, and pid 0 is refused outright.
    EXPECT_FALSE(process_owner(ended.pid).has_value());
    EXPECT_FALSE(process_owner(0).has_value());
}

TEST(ProcessOwnerRecord, TextAndFolderNames) {
    // The text form is pid and start time separated by a space and ended by a newline.
    EXPECT_EQ(owner_text({123, 4567}), "123 4567\n");
    EXPECT_EQ(parse_owner_text("123 4567\n"), (ProcessOwner{123, 4567}));
    // These cover a missing field, stray spaces, letters, an extra field, a pid of zero or below
    // and trailing junk.
    for (const char* bad : {"", "123", "123 ", " 4567", "x 4567", "123 4567 8", "-1 5", "0 5", "123 45x"})
        EXPECT_FALSE(parse_owner_text(bad).has_value()) << bad;
    EXPECT_EQ(session_folder_name({123, 4567}), "session-123-4567");
    EXPECT_EQ(owner_of_session_name("session-123-4567"), (ProcessOwner{123, 4567}));
    // The name must have exactly two numeric parts after the session prefix.
    for (const char* bad : {"session-123", "session-123-", "kept-x", "session-a-1", "session-1-2-3"})
        EXPECT_FALSE(owner_of_session_name(bad).has_value()) << bad;
}

TEST(ProcessOwnerRecord, TwoProcessesGetDifferentFolders) {
    // The child computes its own folder name and sends it back through the pipe. Its pid differs
    // from the parent's, so the names must differ.
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    if (child == 0) {
        const std::string name = session_folder_name(this_process_owner());
        (void)!write(out[1], name.data(), name.size());
        _exit(0);
    }
    // The parent closes its write end so that read sees end of file if the child writes nothing.
    close(out[1]);
    char buffer[128] = {};
    // One byte is left free in the zeroed buffer, and only the bytes actually read are compared.
    const ssize_t got = read(out[0], buffer, sizeof buffer - 1);
    close(out[0]);
    waitpid(child, nullptr, 0);
    ASSERT_GT(got, 0);
    EXPECT_NE(std::string(buffer, static_cast<std::size_t>(got)), session_folder_name(this_process_owner()));
}

TEST(RecoveryRoot, FollowsXdgStateHome) {
    // An absolute state home is used, with or without a trailing slash. An empty or relative one
    // falls back to .local/state under the home folder, as the XDG base directory rules ask.
    EXPECT_EQ(recovery_root("/s/state", "/home/u"), "/s/state/tav0/recovery/");
    EXPECT_EQ(recovery_root("/s/state/", "/home/u"), "/s/state/tav0/recovery/");
    EXPECT_EQ(recovery_root("", "/home/u"), "/home/u/.local/state/tav0/recovery/");
    EXPECT_EQ(recovery_root("relative", "/home/u"), "/home/u/.local/state/tav0/recovery/");
}

TEST_F(RecoveryFolder, ReplaceIsAllOrNothing) {
    // A made-up owner; replace_folder does not need it to be a running process here.
    const ProcessOwner owner{42, 7};
    const fs::path folder = complete_session(owner, "first");
    EXPECT_TRUE(folder_complete(folder.string()));
    // The owner file inside the folder holds the owner's text form.
    EXPECT_EQ(read_text(folder / owner_file_name), "42 7\n");

    // A write that fails half way leaves the previous snapshot whole and nothing beside it.
    const auto error = replace_folder(folder.string(), owner, [](const std::string& into) {
        write_text(fs::path(into) / "a.txt", "second, cut short");
        return std::make_error_code(std::errc::no_space_on_device);
    });
    // The callback's error is passed back unchanged.
    EXPECT_EQ(error, std::make_error_code(std::errc::no_space_on_device));
    EXPECT_EQ(read_text(folder / "a.txt"), "first");
    EXPECT_TRUE(folder_complete(folder.string()));
    EXPECT_EQ(entries(), std::vector<std::string>{"session-42-7"});

    // A complete one takes its place, and files of the previous one do not linger.
    EXPECT_FALSE(replace_folder(folder.string(), owner, [](const std::string& into) {
        write_text(fs::path(into) / "b.txt", "third");
        return std::error_code();
    }));
    EXPECT_EQ(read_text(folder / "b.txt"), "third");
    EXPECT_FALSE(fs::exists(folder / "a.txt"));
    EXPECT_TRUE(folder_complete(folder.string()));
    EXPECT_EQ(entries(), std::vector<std::string>{"session-42-7"});
}

TEST_F(RecoveryFolder, CompletenessFollowsTheMarker) {
    const fs::path folder = complete_session({42, 7}, "pixels");
    ASSERT_TRUE(folder_complete(folder.string()));
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    // Each damage is made after a fresh complete write. A changed length, a missing or extra file,
    // or a missing or empty marker each makes the folder incomplete.
    const Damage damages[] = {
        {"a file cut short", [&] { write_text(folder / "a.txt", "pix"); }},
        {"a file missing", [&] { fs::remove(folder / "a.txt"); }},
        {"a file too many", [&] { write_text(folder / "extra", ""); }},
        {"no marker", [&] { fs::remove(folder / complete_marker_name); }},
        {"an empty marker", [&] { write_text(folder / complete_marker_name, ""); }},
    };
    for (const Damage& d : damages) {
        // The folder is rebuilt each round so that damages do not pile up.
        fs::remove_all(folder);
        complete_session({42, 7}, "pixels");
        d.apply();
        EXPECT_FALSE(folder_complete(folder.string())) << d.what;
    }
}

TEST_F(RecoveryFolder, ScanOffersOnlyCompleteFoldersOfEndedPrograms) {
    // The predicate below treats only `running` as alive; the other owners count as ended.
    const ProcessOwner running{10, 1}, ended_old{11, 1}, ended_new{12, 1}, partial{13, 1};
    complete_session(running, "live");
    const fs::path old = complete_session(ended_old, "old");
    // The marker is backdated by an hour so that ended_new holds the newest marker.
    fs::last_write_time(old / complete_marker_name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const fs::path newest = complete_session(ended_new, "new");
    const fs::path cut = complete_session(partial, "cut");
    fs::remove(cut / complete_marker_name);
    // A folder still being written when its program died, and one of a running program.
    fs::create_directories(root_ / ".session-14-1.new");
    fs::create_directories(root_ / ".session-10-1.new");
    fs::create_directories(root_ / "kept-20260101-000000-session-9-1");
    write_text(root_ / "stray-file", "");

    const RecoveryScan scan =
        scan_recovery(root_.string(), [&](const ProcessOwner& o) { return o == running; });
    // The newest complete folder of an ended program is offered. The older complete one, the one
    // without a marker and the unfinished .new folder of an ended program are listed as damaged.
    // The running program's folders, the kept folder and the stray file are in neither list.
    EXPECT_EQ(scan.offer, newest.string());
    EXPECT_EQ(scan.damaged,
              (std::vector<std::string>{(root_ / ".session-14-1.new").string(), old.string(), cut.string()}));

    // A root that does not exist gives no offer and no error.
    EXPECT_TRUE(scan_recovery((root_ / "none").string()).offer.empty());
}

TEST_F(RecoveryFolder, KeptAsideUnderADatedNameAndNotOfferedAgain) {
    const fs::path folder = complete_session({11, 1}, "x");
    fs::create_directories(root_ / ".session-12-1.new");
    // A local time built field by field: tm_mon counts from 0 and tm_isdst of -1 lets mktime work
    // out daylight saving.
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 13;
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_sec = 7;
    when.tm_isdst = -1;
    const std::time_t now = std::mktime(&when);
    // The kept name is kept-, then the date and time as digits, then the folder's name. For the
    // unfinished folder the leading dot is dropped and .new stays.
    EXPECT_EQ(keep_aside(folder.string(), now), (root_ / "kept-20261213-090507-session-11-1").string());
    EXPECT_EQ(keep_aside((root_ / ".session-12-1.new").string(), now),
              (root_ / "kept-20261213-090507-session-12-1.new").string());
    // The same name again gets a number.
    complete_session({11, 1}, "y");
    // A second folder kept in the same second gets -2 appended, and the first kept folder is
    // untouched.
    EXPECT_EQ(keep_aside(folder.string(), now), (root_ / "kept-20261213-090507-session-11-1-2").string());
    EXPECT_EQ(read_text(root_ / "kept-20261213-090507-session-11-1" / "a.txt"), "x");
    // Kept folders are neither offered nor counted as damaged, even when no program is running.
    const RecoveryScan scan = scan_recovery(root_.string(), [](const ProcessOwner&) { return false; });
    EXPECT_TRUE(scan.offer.empty());
    EXPECT_TRUE(scan.damaged.empty());
}

// ---- snapshots ----

struct Window {
    // The view points at this document, so the two live together. The Window itself is held by
    // unique_ptr so that the address stays fixed when the vector grows.
    CBitmapDoc doc;
    CBitmapView view;
    Window() { view.document = &doc; }
};

RgbaBuffer pattern(int w, int h, int seed) {
    RgbaBuffer b(w, h);
    // Bytes depend on index and seed, wrapping at 256, so layers with different seeds differ.
    for (std::size_t i = 0; i < b.bytes.size(); ++i)
        b.bytes[i] = static_cast<std::uint8_t>(i * 7 + seed * 31);
    return b;
}

// A session of two layers with windows, one layer without a window and one window without a layer.
struct Session {
    AppState state;
    std::vector<std::unique_ptr<Window>> windows;

    // Each call opens a new-data window of w x h at x, y, which also adds a layer to the table.
    Window& new_window(int w, int h, int x, int y) {
        windows.push_back(std::make_unique<Window>());
        Window& win = *windows.back();
        EXPECT_EQ(set_up_image_window(state, {WindowSource::new_data, w, h, x, y}, win.view),
                  WindowResult::created);
        return win;
    }
    Session() {
        Window& base = new_window(5, 4, 0, 0);
        state.layer_table.layer_at(1)->pixels = pattern(5, 4, 1);
        base.view.file_name = "空\tと%雲";
        base.view.file_path = "/pics/sky.RGB";
        Window& second = new_window(3, 2, 2, 1);
        CLayer2* layer = state.layer_table.layer_at(2);
        layer->pixels = pattern(3, 2, 2);
        layer->file_name = "second layer";
        layer->mask_mode = 2;
        layer->composite_mode = 3;
        layer->density = 100;
        layer->colour_correct = 1;
        layer->tone_mode = 2;
        layer->tone_params = {1, 2, 3, 4, 5};
        second.view.display_channel = 2;
        // Layer 3 is added without a window.
        create_layer(state.layer_table, {9, 8, 7});  // no window
        Window& loose = new_window(2, 2, 0, 0);
        // The loose window's layer 4 is removed, leaving a window with no layer.
        remove_layer(state.layer_table, 4);
        loose.view.picture().set_pixel(1, 0, 10, 20, 30);
        loose.view.file_name = "loose";
        state.layer_table.composite_on = 1;
        state.layer_table.select_id = state.layer_table.order_ids[2];
        state.custom_brushes.records[4][3] = 77;
    }
    SnapshotSources sources() const {
        // windows[1], the second window, is the active one, which the snapshot reports as L2.
        SnapshotSources s{state, {}, &windows[1]->view};
        for (const auto& w : windows) s.windows.push_back(&w->view);
        return s;
    }
};

TEST(SessionSnapshot, SharesUnchangedPixelsAndCopiesChangedOnes) {
    Session session;
    SessionChanges none;
    // An empty previous snapshot means every buffer is copied fresh.
    SessionSnapshot first = take_session_snapshot(session.sources(), {}, none);
    ASSERT_EQ(first.layers.size(), 3u);
    ASSERT_EQ(first.windows.size(), 1u);
    EXPECT_EQ(first.active, "L2");
    EXPECT_EQ(first.select, 2);
    EXPECT_EQ(first.layers[0].pixels->bytes, pattern(5, 4, 1).bytes);
    EXPECT_EQ(first.windows[0].pixels->at(1, 0)[0], 10);
    EXPECT_EQ(first.windows[0].pixels->at(1, 0)[2], 30);
    const RgbaBuffer* base_copy = first.layers[0].pixels.get();
    const RgbaBuffer* second_copy = first.layers[1].pixels.get();
    const auto kept_second = first.layers[1].pixels;  // held elsewhere, as by a writer

    LayerTable& table = session.state.layer_table;
    table.layer_at(1)->pixels.bytes[0] = 201;
    table.layer_at(2)->pixels.bytes[0] = 202;
    table.layer_at(3)->pixels = pattern(4, 4, 3);  // replaced, though nobody said so
    SessionChanges changes;
    // Only layers 1 and 2 are reported as changed.
    changes.pixels_changed(table.order_ids[1]);
    changes.pixels_changed(table.order_ids[2]);
    const SessionSnapshot second = take_session_snapshot(session.sources(), std::move(first), changes);
    // The base buffer was only in the previous snapshot: reused. The second was held: a new one.
    EXPECT_EQ(second.layers[0].pixels.get(), base_copy);
    EXPECT_NE(second.layers[1].pixels.get(), second_copy);
    EXPECT_EQ(second.layers[0].pixels->bytes[0], 201);
    EXPECT_EQ(second.layers[1].pixels->bytes[0], 202);
    EXPECT_EQ(kept_second->bytes, pattern(3, 2, 2).bytes);
    EXPECT_EQ(second.layers[2].pixels->bytes, pattern(4, 4, 3).bytes);
    EXPECT_EQ(second.windows[0].pixels->at(1, 0)[1], 20);

    // Without changes nothing is copied.
    session.state.layer_table.layer_at(1)->pixels.bytes[0] = 1;
    const auto* shared = second.layers[0].pixels.get();
    // take_session_snapshot consumes its previous snapshot, so a copy is passed and second is kept
    // for same_session.
    SessionSnapshot copy = second;
    const SessionSnapshot third = take_session_snapshot(session.sources(), std::move(copy), none);
    EXPECT_EQ(third.layers[0].pixels.get(), shared);
    EXPECT_EQ(third.layers[0].pixels->bytes[0], 201);
    EXPECT_TRUE(same_session(third, second));
}

TEST(SessionSnapshot, AnyChangeOfTheSetupMakesANewSession) {
    Session session;
    SessionSnapshot before = take_session_snapshot(session.sources(), {}, SessionChanges());
    struct Change {
        const char* what;
        std::function<void(Session&)> apply;
    };
    // Changes add up: each is applied on top of the last, and `before` moves forward so each
    // comparison is against the previous setup.
    const Change changes[] = {
        {"window name", [](Session& s) { s.windows[0]->view.file_name = "renamed"; }},
        {"layer option", [](Session& s) { s.state.layer_table.layer_at(3)->density = 5; }},
        {"origin", [](Session& s) { s.state.layer_table.layer_at(2)->origin_x = 9; }},
        {"switch", [](Session& s) { s.state.layer_table.rgb_paint = 0; }},
        {"brush list", [](Session& s) { s.state.custom_brushes.records[0][9] = 3; }},
        {"select layer",
         [](Session& s) { s.state.layer_table.select_id = s.state.layer_table.order_ids[1]; }},
        {"display", [](Session& s) { s.windows[2]->view.display_channel = 2; }},
    };
    for (const Change& c : changes) {
        c.apply(session);
        SessionSnapshot previous = before;
        SessionSnapshot after =
            take_session_snapshot(session.sources(), std::move(previous), SessionChanges());
        EXPECT_FALSE(same_session(before, after)) << c.what;
        before = std::move(after);
    }
}

class SnapshotFiles : public RecoveryFolder {};

// Opens listed pictures as the program does.
class WindowOpener : public LayerListOpener {
public:
    // The state is held by reference and must outlive the opener.
    explicit WindowOpener(ImageState& state) : state_(state) {}
    // Each listed entry opens a new window, kept alive in `windows` for as long as the opener
    // lives.
    bool open_listed_picture(const LayerListEntry& entry, const std::string& path) override {
        windows.push_back(std::make_unique<Window>());
        return set_up_listed_window(state_, entry, path, windows.back()->view) == WindowResult::created;
    }
    std::vector<std::unique_ptr<Window>> windows;

private:
    ImageState& state_;
};

TEST_F(SnapshotFiles, WrittenFilesLoadBackThroughTheLayerList) {
    Session session;
    const SessionSnapshot snapshot = take_session_snapshot(session.sources(), {}, SessionChanges());
    const std::string folder = root_.string();
    ASSERT_FALSE(write_session_files(snapshot, folder));
    // A layer is stored as 3 colour bytes per pixel plus 1 alpha byte. The loose window has an RGB
    // file but no alpha file.
    EXPECT_EQ(fs::file_size(root_ / "L1.RGB"), 5u * 4 * 3);
    EXPECT_EQ(fs::file_size(root_ / "L1.ALP"), 5u * 4);
    EXPECT_EQ(fs::file_size(root_ / "W1.RGB"), 2u * 2 * 3);
    EXPECT_FALSE(fs::exists(root_ / "W1.ALP"));

    AppState restored;
    WindowOpener opener(restored);
    // The three layers load back; the loose window is not in the layer list.
    const auto result = load_layer_list(restored.layer_table, folder + "/" + session_list_name, opener);
    ASSERT_EQ(result.loaded, 3);
    EXPECT_EQ(result.keys.composite_request, 1);
    EXPECT_EQ(result.keys.brush_rows[4][3], 77);
    const LayerTable& table = session.state.layer_table;
    for (int k = 1; k <= 3; ++k) {
        const CLayer2* was = table.layer_at(k);
        const CLayer2* now = restored.layer_table.layer_at(k);
        EXPECT_EQ(now->pixels.bytes, was->pixels.bytes) << k;
        // Restored layers carry the snapshot's file names, not their old ones.
        EXPECT_EQ(now->file_name, snapshot_file_base(true, k) + ".RGB");
        EXPECT_EQ(now->mask_mode, was->mask_mode) << k;
        EXPECT_EQ(now->composite_mode, was->composite_mode) << k;
        EXPECT_EQ(now->density, was->density) << k;
        // The origin of layer 1 is not compared.
        if (k > 1) {
            EXPECT_EQ(now->origin_x, was->origin_x) << k;
        }
    }

    const auto manifest = read_session_manifest(folder);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->active, "L2");
    EXPECT_EQ(manifest->select, 2);
    ASSERT_EQ(manifest->layers.size(), 3u);
    // A name with a tab and a percent sign comes back intact. The %09 damage below shows that the
    // manifest escapes the tab.
    EXPECT_EQ(manifest->layers[0].window_name, "空\tと%雲");
    EXPECT_EQ(manifest->layers[0].window_path, "/pics/sky.RGB");
    EXPECT_EQ(manifest->layers[1].layer_name, "second layer");
    EXPECT_EQ(manifest->layers[1].display_channel, 2);
    EXPECT_EQ(manifest->layers[1].colour_correct, 1);
    EXPECT_EQ(manifest->layers[1].tone_mode, 2);
    EXPECT_EQ(manifest->layers[1].tone_params, (std::array<int, 5>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(manifest->layers[2].has_window);
    ASSERT_EQ(manifest->windows.size(), 1u);
    EXPECT_EQ(manifest->windows[0].window_name, "loose");
    EXPECT_EQ(manifest->windows[0].width(), 2);
}

TEST_F(SnapshotFiles, DamagedManifestsAreRefused) {
    Session session;
    const SessionSnapshot snapshot = take_session_snapshot(session.sources(), {}, SessionChanges());
    ASSERT_FALSE(write_session_files(snapshot, root_.string()));
    const std::string good = read_text(root_ / session_manifest_name);
    ASSERT_TRUE(read_session_manifest(root_.string()));
    // Swaps the first occurrence in the good text. A missing pattern fails the test and leaves the
    // text unchanged.
    auto replace = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // An empty file, a bare header, a select beyond the layers, a layer out of sequence, a changed
    // window field, a cut-short escape, an unknown keyword and a lost tab separator must each be
    // refused.
    const std::string damaged[] = {
        "",
        "tav0 session 2\n",
        replace("select\t2", "select\t9"),
        replace("\nL\t2\t", "\nL\t3\t"),
        replace("\nW\t1\t1\t", "\nW\t1\t7\t"),
        replace("%09", "%0"),
        replace("counters", "unknown"),
        replace("\tloose\t", "\tloose"),
    };
    for (const std::string& text : damaged) {
        write_text(root_ / session_manifest_name, text);
        EXPECT_FALSE(read_session_manifest(root_.string())) << text;
    }
}

}  // namespace
}  // namespace tav
