#pragma once
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#include "shell/recovery_folder.hpp"
#include "shell/session_snapshot.hpp"

namespace tav::app {

// Writes the session to this program's recovery folder every few minutes when something changed.
// The interface thread only copies the changed pixels; a worker thread writes the files. One write
// at a time: a round that comes while the last write still runs is skipped.
class Autosave : public QObject {
    Q_OBJECT
public:
    // `sources` lists the open windows at the moment of a round.
    Autosave(const AppState& state, std::function<SnapshotSources()> sources, std::string root,
             QObject* parent = nullptr);
    ~Autosave() override;  // waits for a write in progress

    // 0 stops the rounds.
    void set_interval(std::chrono::milliseconds interval);
    std::chrono::milliseconds interval() const { return std::chrono::milliseconds(timer_.interval()); }
    bool active() const { return timer_.isActive(); }

    // Where the program notes what changed.
    SessionChanges& changes() { return changes_; }

    // One round now: snapshot and start the write, unless a write runs or nothing changed.
    // True when a write was started.
    bool save_now();
    bool writing() const { return worker_.joinable(); }
    // Waits for a write in progress to end.
    void wait();

    const std::string& root() const { return root_; }
    // This program's folder in the root.
    const std::string& folder() const { return folder_; }
    // Removed once the next write has put this session in place (the folder it was restored from).
    void remove_after_next_save(std::string folder) { remove_after_save_ = std::move(folder); }
    // A confirmed exit: stops the rounds, waits for the write and removes this program's folder.
    void discard();

    // The interface thread's part of the last round.
    std::chrono::nanoseconds last_pause() const { return last_pause_; }

signals:
    // A write ended; `ok` when its folder is now in place.
    void saved(bool ok);

private:
    void finish(std::error_code error);

    const AppState& state_;
    std::function<SnapshotSources()> sources_;
    std::string root_;
    std::string folder_;
    ProcessOwner owner_;
    QTimer timer_;
    SessionChanges changes_;
    SessionSnapshot last_;  // what the last round took; read by the worker while it writes
    bool written_ = true;   // last_ is on disk (an empty session needs no folder)
    std::thread worker_;
    std::string remove_after_save_;
    std::chrono::nanoseconds last_pause_{0};
};

}  // namespace tav::app
