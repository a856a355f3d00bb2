#include "shell/autosave.hpp"

#include <filesystem>

namespace tav::app {

Autosave::Autosave(const AppState& state, std::function<SnapshotSources()> sources, std::string root,
                   QObject* parent)
    : QObject(parent),
      state_(state),
      sources_(std::move(sources)),
      root_(std::move(root)),
      owner_(this_process_owner()) {
    folder_ = root_ + session_folder_name(owner_);
    connect(&timer_, &QTimer::timeout, this, [this] { save_now(); });
}

Autosave::~Autosave() {
    wait();
}

void Autosave::set_interval(std::chrono::milliseconds interval) {
    if (interval.count() <= 0) {
        timer_.stop();
        return;
    }
    timer_.start(interval);
}

bool Autosave::save_now() {
    if (writing()) return false;
    const auto started = std::chrono::steady_clock::now();
    bool same = false;
    if (changes_.any()) {
        // Buffers only the last snapshot holds are refilled in place.
        last_ = take_session_snapshot(sources_(), std::move(last_), changes_);
    } else {
        // Nothing copies pixels here; the new snapshot shares every buffer and only tells whether
        // names, options or windows changed.
        SessionSnapshot previous = last_;
        SessionSnapshot next = take_session_snapshot(sources_(), std::move(previous), changes_);
        same = same_session(next, last_);
        last_ = std::move(next);
    }
    changes_.clear();
    last_pause_ = std::chrono::steady_clock::now() - started;
    if (same && written_) return false;
    written_ = false;

    // The worker reads last_ only; nothing on this thread changes it before the write ends, since
    // every round waits for the write before it takes a new snapshot.
    const SessionSnapshot& snapshot = last_;
    const std::string root = root_, folder = folder_;
    const ProcessOwner owner = owner_;
    worker_ = std::thread([this, &snapshot, root, folder, owner] {
        std::error_code error;
        if (snapshot.empty()) {
            // Nothing to recover: no folder rather than an empty one.
            remove_folder(folder);
        } else {
            std::filesystem::create_directories(root, error);
            if (!error)
                error = replace_folder(folder, owner, [&snapshot](const std::string& into) {
                    return write_session_files(snapshot, into);
                });
        }
        QMetaObject::invokeMethod(
            this, [this, error] { finish(error); }, Qt::QueuedConnection);
    });
    return true;
}

void Autosave::finish(std::error_code error) {
    if (worker_.joinable()) worker_.join();
    written_ = !error;
    if (!error && !remove_after_save_.empty()) {
        remove_folder(remove_after_save_);
        remove_after_save_.clear();
    }
    emit saved(!error);
}

void Autosave::wait() {
    if (worker_.joinable()) worker_.join();
}

void Autosave::discard() {
    timer_.stop();
    wait();
    remove_folder(folder_);
    if (!remove_after_save_.empty()) remove_folder(remove_after_save_);
    remove_after_save_.clear();
    written_ = true;
}

}  // namespace tav::app
