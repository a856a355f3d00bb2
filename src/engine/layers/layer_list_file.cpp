/*
 * Writes and reads the layer list text file. Writing collects text in a ListWriter, which turns
 * each newline into CR LF, and emits the title, the switches, the brush list and three lines per
 * layer. Writing stops with empty bytes at the first name that CP932 cannot carry. Reading splits
 * the bytes into lines once. Each find_entry call then scans from the top, gathering switch keys
 * and brush rows into the caller's LayerListKeys until it reaches the wanted entry.
 */
#include "layers/layer_list_file.hpp"

#include <algorithm>
#include <charconv>
#include <climits>

#include "common/cp932.hpp"
#include "common/text_parts.hpp"

namespace tav {

namespace {

constexpr std::string_view title_line = "Tavrin Paint ver0.064  Layer LisT File";
// "[合成]" in the file's encoding, CP932.
constexpr std::string_view composite_key = "[\x8d\x87\x90\xac]";
constexpr std::string_view rgb_paint_key = "[RGB_PAINT]";
constexpr std::string_view alpha_paint_key = "[ALP_PAINT]";
constexpr std::string_view brush_list_key = "[BRUSH LIST]";
constexpr std::string_view layer_list_key = "[LAYER LIST]";
// A longer line is damaged; what follows the cut is of no use to any rule.
constexpr std::size_t max_line_length = 4096;

// Text-mode output: every "\n" goes out as CR LF.
class ListWriter {
public:
    void text(std::string_view s) {
        for (char c : s) {
            if (c == '\n') bytes_ += '\r';
            bytes_ += c;
        }
    }
    void number(int n) { text(std::to_string(n)); }
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

void write_brush_rows(ListWriter& out, const BrushListRows& brushes) {
    out.text(brush_list_key);
    out.text("\n");
    // Each brush row's ten values span three lines, holding values 0-1, 2-5 and 6-9.
    // read_brush_line's first_value and value_count tables mirror this split.
    constexpr int line_ends[] = {2, 6, 10};
    for (const BrushListRow& row : brushes) {
        int value = 0;
        for (int end : line_ends) {
            out.text(" ");
            for (; value < end; ++value) {
                out.number(row[value]);
                out.text(" ");
            }
            out.text("\n");
        }
    }
}

// Layer names come from the user; a control character would break the line structure.
bool has_control_character(std::string_view name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The line's key (text up to the first "=", or all of it) equals `key`; the value is the
// character after "=" read as a digit, 0 when it is none.
std::optional<int> key_value(std::string_view line, std::string_view key) {
    const std::size_t eq = line.find('=');
    // substr with npos takes the whole line. A line without "=" is therefore compared whole and,
    // if it matches, yields 0.
    if (!equal_ignoring_case(line.substr(0, eq), key)) return std::nullopt;
    if (eq == std::string_view::npos || eq + 1 >= line.size()) return 0;
    const char c = line[eq + 1];
    // Only one digit is read: "=12" gives 1 and "=x" gives 0.
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

std::string_view trim_leading_blanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

// Up to `count` decimal numbers separated by blanks; each held to the int range.
std::vector<long long> read_numbers(std::string_view line, std::size_t count) {
    std::vector<long long> numbers;
    const char* p = line.data();
    const char* end = line.data() + line.size();
    while (numbers.size() < count) {
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
        if (p == end) break;
        long long value = 0;
        const auto [next, error] = std::from_chars(p, end, value);
        if (next == p) break;
        // from_chars leaves value untouched when the number overflows, so the sign picks the int
        // limit to use. The clamp then also limits values that fit in long long but not in int.
        if (error == std::errc::result_out_of_range) value = *p == '-' ? INT_MIN : INT_MAX;
        numbers.push_back(std::clamp<long long>(value, INT_MIN, INT_MAX));
        p = next;
    }
    return numbers;
}

// The brush list's three lines per row: values 0-1, 2-5, 6-9.
void read_brush_line(std::string_view line, int line_index, LayerListKeys& keys) {
    constexpr int first_value[] = {0, 2, 6};
    constexpr int value_count[] = {2, 4, 4};
    const int row = line_index / 3;
    const int part = line_index % 3;
    const auto numbers = read_numbers(line, value_count[part]);
    for (std::size_t k = 0; k < numbers.size(); ++k)
        keys.brush_rows[row][first_value[part] + k] = static_cast<std::uint8_t>(numbers[k] & 0xff);
    // A row counts as read once its third line arrives. Line index 5 is row 1, part 2, which gives
    // brush_rows_read 2.
    if (part == 2) keys.brush_rows_read = row + 1;
}

bool starts_with_number(std::string_view line) {
    const std::string_view t = trim_leading_blanks(line);
    return !t.empty() && ((t[0] >= '0' && t[0] <= '9') || t[0] == '-' || t[0] == '+');
}

// Everything before the first "." and three characters after it.
std::string_view cut_listed_name(std::string_view line) {
    const std::string_view name = trim_leading_blanks(line);
    const std::size_t dot = name.find('.');
    // dot + 4 keeps the dot and up to three characters after it. "pic.jpeg x" becomes "pic.jpe".
    return dot == std::string_view::npos ? name : name.substr(0, dot + 4);
}

bool is_standard_extension(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view ext = name.substr(dot + 1);
    return equal_ignoring_case(ext, "bmp") || equal_ignoring_case(ext, "png") ||
           equal_ignoring_case(ext, "jpg");
}

int number_at(const std::vector<long long>& numbers, std::size_t index, int fallback) {
    return index < numbers.size() ? static_cast<int>(numbers[index]) : fallback;
}

LayerListEntry read_entry(int n, const std::vector<std::string>& lines, std::size_t name_line) {
    LayerListEntry entry;
    entry.number = n;
    // With no name line, the entry is read as if from an empty name. Missing size or option lines
    // leave width, height and origin at 0 and the options at their defaults.
    const std::string_view raw_name = name_line < lines.size() ? cut_listed_name(lines[name_line]) : "";
    const auto name = cp932_to_utf8(raw_name);
    entry.name_readable = name.has_value();
    entry.name = name.value_or(std::string());
    entry.standard_picture = is_standard_extension(raw_name);
    if (name_line + 1 < lines.size()) {
        const auto size = read_numbers(lines[name_line + 1], 4);
        entry.width = number_at(size, 0, 0);
        entry.height = number_at(size, 1, 0);
        entry.origin_x = number_at(size, 2, 0);
        entry.origin_y = number_at(size, 3, 0);
    }
    if (name_line + 2 < lines.size()) {
        const auto options = read_numbers(lines[name_line + 2], 3);
        entry.mask_mode = number_at(options, 0, entry.mask_mode);
        entry.composite_mode = number_at(options, 1, entry.composite_mode);
        // Density is clamped to 0-255, while the mask and composite modes are taken as written.
        entry.density = std::clamp(number_at(options, 2, entry.density), 0, 255);
    }
    return entry;
}

}  // namespace

std::string listed_file_name(const std::string& layer_file_name) {
    const std::size_t blank = layer_file_name.find(' ');
    const std::string before_blank = layer_file_name.substr(0, blank);
    // A name with a dot before its first blank is kept in full, blank and all. "newdata3 x"
    // becomes "newdata3.bmp".
    if (before_blank.find('.') != std::string::npos) return layer_file_name;
    return before_blank + ".bmp";
}

LayerListBytes layer_list_bytes(const LayerTable& table, const BrushListRows& brushes) {
    ListWriter out;
    out.text("\n");
    out.text(title_line);
    out.text("\n\n");
    const std::pair<std::string_view, int> switches[] = {{composite_key, table.composite_on},
                                                         {rgb_paint_key, table.rgb_paint},
                                                         {alpha_paint_key, table.alpha_paint}};
    for (const auto& [key, value] : switches) {
        out.text(key);
        out.text("=");
        // Switch values are held to 0-9 because the reader takes a single digit after "=".
        out.number(std::clamp(value, 0, 9));
        out.text("\n\n");
    }
    write_brush_rows(out, brushes);
    out.text("\n\n\n");
    out.text(layer_list_key);
    out.text("\n\n");
    for (int n = 1; n <= table.count(); ++n) {
        const CLayer2& layer = *table.layer_at(n);
        const std::string name = listed_file_name(layer.file_name);
        const auto encoded = utf8_to_cp932(name);
        // The name is checked before any of this layer's lines are written. Returning here
        // discards every byte gathered so far.
        if (!encoded || has_control_character(name)) return {{}, layer.file_name};
        out.text("#");
        out.number(n);
        out.text("\n");
        out.text(*encoded);
        out.text("\n ");
        for (int v : {layer.pixels.width, layer.pixels.height, layer.origin_x, layer.origin_y}) {
            out.number(v);
            out.text(" ");
        }
        out.text("    \n ");
        out.number(layer.mask_mode);
        out.text(" ");
        out.number(layer.composite_mode);
        out.text(" ");
        out.number(layer.density);
        out.text("     \n");
    }
    return {out.take(), {}};
}

std::string unwritable_layer_text(std::string_view layer_name) {
    std::string text = "レイヤー「";
    text += layer_name;
    text += "」の名前はレイヤーリストに書けない文字を含んでいます。\n名前を変えてからセーブしてください。";
    return text;
}

LayerListReader::LayerListReader(std::string_view bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        // A CR before the LF is dropped, so CR LF files give the same lines as LF ones. A final
        // newline adds no empty line, because start then equals the size.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.emplace_back(line.substr(0, max_line_length));
        start = end + 1;
    }
}

std::optional<LayerListEntry> LayerListReader::find_entry(int n, LayerListKeys& keys) const {
    int brush_lines = -1;  // lines of the brush list still to come are counted from 0 to 26
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view line = lines_[i];
        if (brush_lines >= 0 && brush_lines < 27) {
            if (trim_leading_blanks(line).empty()) continue;
            if (starts_with_number(line)) {
                read_brush_line(line, brush_lines++, keys);
                continue;
            }
            // The line that ended the rows is then tested as a key or entry line like any other.
            brush_lines = -1;  // a damaged list: the rows end early
        }
        // Only the single character after "#" is compared with n.
        if (line.size() >= 2 && line[0] == '#' && line[1] - '0' == n) return read_entry(n, lines_, i + 1);
        if (auto v = key_value(line, composite_key)) keys.composite_request = *v;
        if (auto v = key_value(line, rgb_paint_key)) keys.rgb_paint = *v;
        if (auto v = key_value(line, alpha_paint_key)) keys.alpha_paint = *v;
        // Each call rescans from the top, so keys before entry n are read again every time and the
        // last value read wins.
        if (key_value(line, brush_list_key)) brush_lines = 0;
    }
    return std::nullopt;
}

bool name_stays_in_folder(std::string_view name) {
    // Rejects names that point at the folder itself or its parent, or that reach past it through a
    // "/".
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace tav
