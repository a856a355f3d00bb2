#pragma once
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <system_error>

namespace tav {

// Writes a file so that the one it replaces survives any failure: the bytes go to a new
// temporary file in the same folder, which takes the target's name only once it is complete.
class ReplacingFile {
public:
    explicit ReplacingFile(std::string path);
    ~ReplacingFile();  // without commit() the temporary file is removed and the target untouched
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    bool is_open() const { return file_ != nullptr; }
    // Appends bytes; a failed write is remembered and makes commit() fail.
    void write(std::span<const std::uint8_t> bytes);
    // Closes the temporary file and checks that every byte reached it; the target is untouched.
    // False (and the temporary file removed) after any failure.
    bool close();
    // Closes the temporary file and renames it over the target. True when the target now holds
    // exactly what was written.
    bool commit();
    // Why the file could not be opened, written or put in place: the system's reason for the
    // first failure, empty while nothing failed.
    std::error_code error() const { return error_; }

private:
    void fail(std::error_code error);
    void discard();

    std::string path_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    std::error_code error_;
};

// The whole file in one go, through ReplacingFile. On failure `reason`, when given, tells why.
bool write_file_replacing(const std::string& path, std::span<const std::uint8_t> bytes,
                          std::error_code* reason = nullptr);

// Several files that belong together (a layer list and its pictures): every one is written in
// full to its temporary file before any target is replaced, so a failure on the way leaves all
// targets as they were. Only a rename failing midway (rare: the folder vanished) can leave some
// replaced. On failure `reason`, when given, tells why.
struct FileToWrite {
    std::string path;
    std::span<const std::uint8_t> bytes;
};
bool write_files_together(std::span<const FileToWrite> files, std::error_code* reason = nullptr);

// The message shown when a save failed for `reason`: what went wrong, in the user's words where
// the cause is a common one, else the system's own description.
std::string save_failure_text(std::error_code reason);

}  // namespace tav
