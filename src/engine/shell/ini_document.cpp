#include "shell/ini_document.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tav {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    Section* current = nullptr;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            if (close == std::string_view::npos) continue;
            const std::string_view name = trim(line.substr(1, close - 1));
            current = doc.find_section(name);
            if (!current) {
                doc.sections_.push_back({std::string(name), {}});
                current = &doc.sections_.back();
            }
            continue;
        }
        const auto eq = line.find('=');
        if (!current || eq == std::string_view::npos) continue;
        doc.set(current->name, trim(line.substr(0, eq)), std::string(trim(line.substr(eq + 1))));
        current = doc.find_section(current->name);
    }
    return doc;
}

std::string IniDocument::serialise() const {
    std::string out;
    for (const auto& section : sections_) {
        out += '[' + section.name + "]\n";
        for (const auto& [key, value] : section.entries) out += key + '=' + value + '\n';
        out += '\n';
    }
    return out;
}

IniDocument::Section* IniDocument::find_section(std::string_view name) {
    for (auto& s : sections_)
        if (same_name(s.name, name)) return &s;
    return nullptr;
}

const IniDocument::Section* IniDocument::find_section(std::string_view name) const {
    for (const auto& s : sections_)
        if (same_name(s.name, name)) return &s;
    return nullptr;
}

std::optional<std::string> IniDocument::get(std::string_view section, std::string_view key) const {
    const Section* s = find_section(section);
    if (!s) return std::nullopt;
    for (const auto& [k, v] : s->entries)
        if (same_name(k, key)) return v;
    return std::nullopt;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string value) {
    Section* s = find_section(section);
    if (!s) {
        sections_.push_back({std::string(section), {}});
        s = &sections_.back();
    }
    for (auto& [k, v] : s->entries)
        if (same_name(k, key)) {
            v = std::move(value);
            return;
        }
    s->entries.emplace_back(std::string(key), std::move(value));
}

std::optional<long long> IniDocument::get_int(std::string_view section, std::string_view key) const {
    const auto text = get(section, key);
    if (!text) return std::nullopt;
    std::string_view t = trim(*text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || ptr != t.data() + t.size() || t.empty()) return std::nullopt;
    return value;
}

void IniDocument::set_int(std::string_view section, std::string_view key, long long value) {
    set(section, key, std::to_string(value));
}

void IniDocument::remove(std::string_view section, std::string_view key) {
    Section* s = find_section(section);
    if (!s) return;
    std::erase_if(s->entries, [&](const auto& e) { return same_name(e.first, key); });
}

}  // namespace tav
