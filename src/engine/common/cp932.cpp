/*
 * Converts text between UTF-8 and CP932 through iconv, with one helper that opens a descriptor per
 * call, grows its output buffer as needed and returns nothing on any failure.
 */
#include "common/cp932.hpp"

#include <iconv.h>

#include <cerrno>

namespace tav {

namespace {

// One conversion with a fresh descriptor: iconv descriptors are not shared between threads.
std::optional<std::string> convert(const char* to, const char* from, std::string_view text) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // A first guess of twice the input plus 8 bytes; an E2BIG below doubles it.
    std::string out(text.size() * 2 + 8, '\0');
    char* in_ptr = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    bool ok = true;
    while (in_left > 0) {
        if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<std::size_t>(-1)) continue;
        if (errno != E2BIG) {
            ok = false;  // no counterpart, or a broken or unfinished sequence
            break;
        }
        // iconv has already moved in_ptr and out_ptr past what it converted, so only the written
        // count is kept across the resize, which may move the buffer.
        const std::size_t used = out.size() - out_left;
        out.resize(out.size() * 2);
        out_ptr = out.data() + used;
        out_left = out.size() - used;
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(out.size() - out_left);
    return out;
}

}  // namespace

std::optional<std::string> utf8_to_cp932(std::string_view utf8) {
    return convert("CP932", "UTF-8", utf8);
}

std::optional<std::string> cp932_to_utf8(std::string_view cp932) {
    return convert("UTF-8", "CP932", cp932);
}

}  // namespace tav
