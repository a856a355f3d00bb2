#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tav {

// The profile's INI text: sections of key = value lines, kept in file order so that keys this
// program does not know survive a rewrite. Section and key names compare without regard to case;
// a name seen again refers to the first of its spellings. Every look-up goes through an index by
// name, so that parsing takes time in proportion to the text.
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
    // Names folded to lower case, to the position of the first entry or section of that name.
    using NameIndex = std::unordered_map<std::string, std::size_t>;

    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
        NameIndex keys;

        void set(std::string_view key, std::string value);
        const std::string* find(std::string_view key) const;
        void remove(std::string_view key);
    };
    Section& section_named(std::string_view name);  // made at the end when missing
    Section* find_section(std::string_view name);
    const Section* find_section(std::string_view name) const;
    std::vector<Section> sections_;
    NameIndex section_index_;
};

}  // namespace tav
