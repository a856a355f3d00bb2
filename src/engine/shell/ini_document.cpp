/*
 * Reads INI text into an ordered list of sections, each an ordered list of key and value pairs,
 * and writes it back in that order. Every section and key is also entered in a hash index under
 * its folded name, holding its position in the vector. Each look-up, set and remove goes through
 * that index, so a vector and its index must always change together. parse feeds lines through
 * section_named and Section::set, the typed getters and setters sit on get and set, and serialise
 * walks the vectors.
 */
#include "shell/ini_document.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "common/text_parts.hpp"

namespace tav {

namespace {

// Strips isspace characters at both ends, so a '\r' left by CRLF line ends is removed too.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Two names are the same when their folded forms are equal.
std::string folded(std::string_view name) {
    return ascii_lower(name);
}

}  // namespace

IniDocument IniDocument::parse(std::string_view text) {
    IniDocument doc;
    // An index, not a pointer, because a later section_named may push_back and move the vector's
    // elements.
    std::size_t current = 0;
    bool in_section = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const auto close = line.find(']');
            // A header without ']' is skipped, so the key lines after it still go to the section
            // before it.
            if (close == std::string_view::npos) continue;
            const Section& section = doc.section_named(trim(line.substr(1, close - 1)));
            // section_named has already done any push_back, so the reference points into the
            // current storage and the difference is its position.
            current = static_cast<std::size_t>(&section - doc.sections_.data());
            in_section = true;
            continue;
        }
        const auto eq = line.find('=');
        // Key lines before the first header and lines without '=' are dropped; the split is at the
        // first '=', so "a=b=c" gives key "a" and value "b=c".
        if (!in_section || eq == std::string_view::npos) continue;
        doc.sections_[current].set(trim(line.substr(0, eq)), std::string(trim(line.substr(eq + 1))));
    }
    return doc;
}

std::string IniDocument::serialise() const {
    std::string out;
    for (const auto& section : sections_) {
        // Each section, even an empty one, is followed by a blank line; keys keep the spelling
        // they were first set with.
        out += '[' + section.name + "]\n";
        for (const auto& [key, value] : section.entries) out += key + '=' + value + '\n';
        out += '\n';
    }
    return out;
}

void IniDocument::Section::set(std::string_view key, std::string value) {
    // A new folded key gets the position the entry is about to take; a key seen before in another
    // case keeps its first spelling and only its value changes.
    const auto [at, added] = keys.try_emplace(folded(key), entries.size());
    if (added)
        entries.emplace_back(std::string(key), std::move(value));
    else
        entries[at->second].second = std::move(value);
}

const std::string* IniDocument::Section::find(std::string_view key) const {
    const auto at = keys.find(folded(key));
    return at == keys.end() ? nullptr : &entries[at->second].second;
}

void IniDocument::Section::remove(std::string_view key) {
    const std::string name = folded(key);
    if (!keys.contains(name)) return;
    // set keeps one entry per folded name, so this drops exactly that entry; later positions shift
    // down, so the index is rebuilt from scratch.
    std::erase_if(entries, [&](const auto& e) { return folded(e.first) == name; });
    keys.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) keys.try_emplace(folded(entries[i].first), i);
}

IniDocument::Section& IniDocument::section_named(std::string_view name) {
    const auto [at, added] = section_index_.try_emplace(folded(name), sections_.size());
    if (added) sections_.push_back({std::string(name), {}, {}});
    return sections_[at->second];
}

IniDocument::Section* IniDocument::find_section(std::string_view name) {
    const auto at = section_index_.find(folded(name));
    return at == section_index_.end() ? nullptr : &sections_[at->second];
}

const IniDocument::Section* IniDocument::find_section(std::string_view name) const {
    const auto at = section_index_.find(folded(name));
    return at == section_index_.end() ? nullptr : &sections_[at->second];
}

std::optional<std::string> IniDocument::get(std::string_view section, std::string_view key) const {
    const Section* s = find_section(section);
    if (!s) return std::nullopt;
    const std::string* value = s->find(key);
    if (!value) return std::nullopt;
    return *value;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string value) {
    section_named(section).set(key, std::move(value));
}

std::optional<long long> IniDocument::get_int(std::string_view section, std::string_view key) const {
    const auto text = get(section, key);
    if (!text) return std::nullopt;
    // Values stored through set are not trimmed, so blanks around the number are removed here.
    std::string_view t = trim(*text);
    // from_chars takes a '-' but no '+', so one leading '+' is dropped first: "+42" gives 42.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // Out-of-range numbers, trailing text such as "12px", and nothing left ("" or "+") all give
    // nothing.
    if (ec != std::errc() || ptr != t.data() + t.size() || t.empty()) return std::nullopt;
    return value;
}

void IniDocument::set_int(std::string_view section, std::string_view key, long long value) {
    set(section, key, std::to_string(value));
}

void IniDocument::remove(std::string_view section, std::string_view key) {
    if (Section* s = find_section(section)) s->remove(key);
}

}  // namespace tav
