#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace tav {

// Text made of parts, one append per part: chains of "+" on temporaries trip GCC's -Wrestrict.
inline std::string cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view part : parts) out.append(part);
    return out;
}

}  // namespace tav
