#pragma once
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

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
    // Closes the temporary file and renames it over the target. True when the target now holds
    // exactly what was written.
    bool commit();

private:
    void discard();

    std::string path_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

// The whole file in one go, through ReplacingFile.
bool write_file_replacing(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace tav
