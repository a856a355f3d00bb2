#include "common/replacing_file.hpp"

#include <filesystem>
#include <random>
#include <system_error>

namespace tav {

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {
    std::random_device random;
    // "x" opens only a file that does not exist yet, so a name taken by someone else is never
    // written through; a few tries find a free one.
    for (int attempt = 0; attempt < 8 && !file_; ++attempt) {
        temporary_ = path_ + ".tav0-" + std::to_string(random()) + ".tmp";
        file_ = std::fopen(temporary_.c_str(), "wbx");
    }
    if (!file_) temporary_.clear();
}

ReplacingFile::~ReplacingFile() {
    discard();
}

void ReplacingFile::write(std::span<const std::uint8_t> bytes) {
    if (!file_ || failed_ || bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
}

bool ReplacingFile::commit() {
    if (!file_) return false;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (failed_ || !closed) {
        discard();
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary_, path_, error);
    if (error) {
        discard();
        return false;
    }
    temporary_.clear();
    return true;
}

void ReplacingFile::discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
        temporary_.clear();
    }
}

bool write_file_replacing(const std::string& path, std::span<const std::uint8_t> bytes) {
    ReplacingFile file(path);
    file.write(bytes);
    return file.commit();
}

}  // namespace tav
