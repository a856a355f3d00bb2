/*
 * Writes files by staging the bytes in a uniquely named temporary file beside the target, then
 * renaming it over the target only after every write and the close have succeeded. ReplacingFile
 * keeps the first error it meets; after that, writes are skipped, and close and commit remove the
 * temporary file and fail. write_file_replacing wraps a single file. write_files_together closes
 * every temporary file before it commits any of them. save_failure_text turns a kept error into
 * the message shown to the user.
 */
#include "common/replacing_file.hpp"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace tav {

namespace {

std::error_code last_system_error() {
    // A C library that failed without saying why still failed.
    return std::error_code(errno != 0 ? errno : EIO, std::generic_category());
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {
    std::random_device random;
    // "x" opens only a file that does not exist yet, so a name taken by someone else is never
    // written through; a few tries find a free one.
    for (int attempt = 0; attempt < 8 && !file_; ++attempt) {
        // The temporary name extends the target's path, so it lies in the same folder and the
        // later rename stays on one file system.
        temporary_ = path_ + ".tav0-" + std::to_string(random()) + ".tmp";
        // Cleared so a failure reports its own errno, not one left over from an earlier call.
        errno = 0;
        file_ = std::fopen(temporary_.c_str(), "wbx");
        // Only a name clash earns another try; any other failure, such as a missing folder or a
        // denied write, ends the loop at once.
        if (!file_ && errno != EEXIST) break;
    }
    if (!file_) {
        error_ = last_system_error();
        // An empty temporary name marks that no file exists, so close fails and discard has
        // nothing to remove.
        temporary_.clear();
    }
}

ReplacingFile::~ReplacingFile() {
    discard();
}

void ReplacingFile::fail(std::error_code error) {
    // Later failures never overwrite the first one, which is usually the cause.
    if (!error_) error_ = error;
}

void ReplacingFile::write(std::span<const std::uint8_t> bytes) {
    // Once a write has failed, the rest are skipped; the file can no longer be committed anyway.
    if (!file_ || error_ || bytes.empty()) return;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail(last_system_error());
}

bool ReplacingFile::close() {
    if (file_) {
        errno = 0;
        // Buffered bytes reach the disk here, so a full disk often shows up only now.
        const bool closed = std::fclose(file_) == 0;
        if (!closed) fail(last_system_error());
        file_ = nullptr;
    }
    // An empty temporary name here means the constructor never opened a file.
    if (error_ || temporary_.empty()) {
        discard();
        return false;
    }
    return true;
}

bool ReplacingFile::commit() {
    if (!close()) return false;
    std::error_code error;
    // rename replaces an existing target in a single step, so the target holds either its old
    // bytes or all the new ones.
    std::filesystem::rename(temporary_, path_, error);
    if (error) {
        fail(error);
        discard();
        return false;
    }
    // Cleared so the destructor's discard does not remove a file at a name that is now free.
    temporary_.clear();
    return true;
}

void ReplacingFile::discard() {
    // The result of this fclose is ignored because the file is being thrown away.
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
        temporary_.clear();
    }
}

bool write_file_replacing(const std::string& path, std::span<const std::uint8_t> bytes,
                          std::error_code* reason) {
    ReplacingFile file(path);
    file.write(bytes);
    const bool written = file.commit();
    // A success also clears `reason`, so callers need not reset it first.
    if (reason) *reason = written ? std::error_code() : file.error();
    return written;
}

std::string save_failure_text(std::error_code reason) {
    std::string cause;
    const std::error_condition condition = reason.default_error_condition();
    // default_error_condition maps system-specific codes onto the portable errc values compared
    // below.
    if (condition == std::errc::no_space_on_device)
        cause = "ディスクの空きがありません。";
    else if (condition == std::errc::file_too_large)
        cause = "ファイルの大きさの上限を超えました。";
    else if (condition == std::errc::permission_denied || condition == std::errc::operation_not_permitted)
        cause = "書き込みが許されていないフォルダです。";
    else if (condition == std::errc::read_only_file_system)
        cause = "読み取り専用の場所です。";
    else if (condition == std::errc::no_such_file_or_directory || condition == std::errc::not_a_directory)
        cause = "フォルダが見つかりません。";
    else if (condition == std::errc::is_a_directory)
        cause = "同じ名前のフォルダがあります。";
    else if (condition == std::errc::filename_too_long)
        cause = "ファイル名が長すぎます。";
#ifdef EDQUOT
    // Not among the portable conditions: compared as the errno it is, whichever category holds it.
    else if ((reason.category() == std::generic_category() || reason.category() == std::system_category()) &&
             reason.value() == EDQUOT)
        cause = "ディスクの使用量の上限に達しました。";
#endif
    else if (reason)
        cause = reason.message() + "。";
    // An error matching no known cause and carrying no value gives only the first line.
    return cause.empty() ? "保存できませんでした。" : "保存できませんでした。\n" + cause;
}

bool write_files_together(std::span<const FileToWrite> files, std::error_code* reason) {
    std::vector<std::unique_ptr<ReplacingFile>> staged;
    for (const FileToWrite& file : files) {
        // Held through unique_ptr because ReplacingFile can be neither copied nor moved, which a
        // vector of values would need.
        staged.push_back(std::make_unique<ReplacingFile>(file.path));
        ReplacingFile& out = *staged.back();
        out.write(file.bytes);
        if (!out.close()) {
            if (reason) *reason = out.error();
            return false;  // every staged file is removed with `staged`
        }
    }
    for (auto& out : staged)
        if (!out->commit()) {
            if (reason) *reason = out->error();
            return false;
        }
    return true;
}

}  // namespace tav
