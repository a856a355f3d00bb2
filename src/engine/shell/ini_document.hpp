#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tav {

// The profile's INI text: sections of key = value lines, kept in file order so that keys this
// program does not know survive a rewrite.
class IniDocument {
public:
    static IniDocument parse(std::string_view text);
    std::string serialise() const;

    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    void set(std::string_view section, std::string_view key, std::string value);
    // Whole-number value, or nothing when the key is missing or not a number.
    std::optional<long long> get_int(std::string_view section, std::string_view key) const;
    void set_int(std::string_view section, std::string_view key, long long value);
    void remove(std::string_view section, std::string_view key);

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    Section* find_section(std::string_view name);
    const Section* find_section(std::string_view name) const;
    std::vector<Section> sections_;
};

}  // namespace tav
